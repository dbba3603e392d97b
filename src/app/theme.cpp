#include "app/theme.h"

#include "desktop/icons.h"
#include "desktop/toolkit.h"
#include "desktop/tray.h"
#include "picker/picker.h"

void applyTheme(std::string_view accent) {
  auto palette = derivePalette(accent);
  if (!palette) return;  // an invalid accent changes nothing
  currentPalette = *palette;
  resetGDI();
  picker.repaint();
  IconHandle icon = trayIconFor(palette->Accent);
  if (!icon) return;  // the tray keeps the old icon
  traySetIcon(icon.get());
  trayIcon = std::move(icon);  // the old icon goes only now that its successor is in the tray
}
