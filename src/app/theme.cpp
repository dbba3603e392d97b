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
  HICON icon = trayIconFor(palette->Accent);
  if (!icon) return;  // the tray keeps the old icon
  HICON old = trayIcon;
  trayIcon = icon;
  traySetIcon(icon);
  // Destroyed only once its successor is in the tray.
  if (old) DestroyIcon(old);
}
