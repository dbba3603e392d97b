#include "desktop/tray_events.h"

#include <windowsx.h>

#include "desktop/dpi.h"

TrayAction trayAction(UINT version, LPARAM lParam) {
  const UINT event = LOWORD(lParam);
  if (version >= NOTIFYICON_VERSION_4) {
    switch (event) {
      // Right clicks come as WM_RBUTTONUP and then WM_CONTEXTMENU: only the
      // second opens the menu, or it would open twice.
      case WM_CONTEXTMENU: return TrayAction::Menu;
      // Enter may arrive as two NIN_KEYSELECT: showing is the same either way.
      case NIN_KEYSELECT: return TrayAction::ShowPicker;
      // A click comes as WM_LBUTTONUP and NIN_SELECT: one toggle.
      case WM_LBUTTONUP: return TrayAction::TogglePicker;
      default: return TrayAction::None;
    }
  }
  switch (event) {
    case WM_CONTEXTMENU:
    case WM_RBUTTONUP: return TrayAction::Menu;
    case WM_LBUTTONUP: return TrayAction::TogglePicker;
    default: return TrayAction::None;
  }
}

POINT trayMenuPoint(UINT version, WPARAM wParam) {
  if (version >= NOTIFYICON_VERSION_4) return POINT{GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam)};
  POINT at{};
  if (!GetCursorPos(&at)) at = POINT{};
  return at;
}

int trayIconSizeWith(int dpi, sysapi::GetSystemMetricsForDpiFn forDpi, int (*fallback)()) {
  if (forDpi && dpi > 0) {
    if (const int n = forDpi(SM_CXSMICON, static_cast<UINT>(dpi)); n > 0) return n;
  }
  return fallback();
}

int trayIconSize() {
  const HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
  const HMONITOR monitor = taskbar ? MonitorFromWindow(taskbar, MONITOR_DEFAULTTOPRIMARY)
                                   : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  return trayIconSizeWith(monitorDPI(monitor), sysapi::getSystemMetricsForDpi(),
                          [] { return GetSystemMetrics(SM_CXSMICON); });
}
