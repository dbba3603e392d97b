#include "app/theme.h"

#include "desktop/app_state.h"
#include "desktop/contrast.h"
#include "desktop/handles.h"
#include "desktop/icons.h"
#include "desktop/toolkit.h"
#include "desktop/tray.h"
#include "desktop/tray_events.h"
#include "picker/picker.h"
#include "settingsui/settings_window.h"

namespace {

void replaceTrayIcon(IconHandle icon) {
  traySetIcon(icon.get());
  trayIcon = std::move(icon);  // the old icon goes only now that its successor is in the tray
}

int iconWidth(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return 0;
  const GdiBitmap colour(info.hbmColor), mask(info.hbmMask);
  BITMAP bm{};
  GetObjectW(colour ? colour.get() : mask.get(), sizeof bm, &bm);
  return bm.bmWidth;
}

}  // namespace

void applyTheme(std::string_view accent) {
  auto palette = derivePalette(accent);
  if (!palette) return;  // an invalid accent changes nothing
  currentPalette = effectivePalette(*palette);
  resetGDI();
  picker.repaint();
  IconHandle icon = trayIconFor(palette->Accent);
  if (!icon) return;  // the tray keeps the old icon
  replaceTrayIcon(std::move(icon));
}

void refreshLook() {
  auto accent = derivePalette(app::settings.Accent);
  if (!accent) return;
  if (const Palette next = effectivePalette(*accent); !(next == currentPalette)) {
    // Brushes are cached by colour and fonts do not depend on it: no cache reset,
    // which would take the settings window's controls their font.
    currentPalette = next;
    picker.repaint();
    if (const HWND settings = settingsHwnd())
      RedrawWindow(settings, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  if (trayIcon && iconWidth(trayIcon.get()) != trayIconSize()) {
    if (IconHandle icon = trayIconFor(accent->Accent)) replaceTrayIcon(std::move(icon));
  }
}
