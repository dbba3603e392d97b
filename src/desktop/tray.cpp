#include "desktop/tray.h"

#include "desktop/tray_events.h"

#include "desktop/app_state.h"
#include "desktop/helpers.h"

IconHandle trayIcon;
UINT trayVersion = 0;

namespace {

// Every operation starts from this record and sets its own flags and fields.
NOTIFYICONDATAW iconRecord(UINT flags) {
  NOTIFYICONDATAW d{};
  d.cbSize = sizeof(d);
  d.hWnd = app::msgHwnd;
  d.uID = kTrayIconId;
  d.uFlags = flags;
  d.uCallbackMessage = WM_TRAY;
  d.hIcon = trayIcon.get();
  return d;
}

}  // namespace

bool trayAdd() {
  NOTIFYICONDATAW d = iconRecord(NIF_MESSAGE | NIF_ICON | NIF_TIP);
  setW(d.szTip, "Tindrel");
  if (!Shell_NotifyIconW(NIM_ADD, &d)) return false;
  // The newer callback form lets a keyboard user reach the icon: Enter, Space,
  // Shift+F10 and the menu key. A shell without it keeps the first form.
  NOTIFYICONDATAW v = iconRecord(0);
  v.uVersion = kTrayVersion;
  trayVersion = Shell_NotifyIconW(NIM_SETVERSION, &v) ? kTrayVersion : 0;
  trayTip();
  return true;
}

void trayTip() {
  // In the newer callback form the shell shows the plain tip only when asked to.
  NOTIFYICONDATAW d = iconRecord(NIF_TIP | NIF_SHOWTIP);
  setW(d.szTip, "Tindrel (" + app::settings.Hotkey + ")");
  Shell_NotifyIconW(NIM_MODIFY, &d);
}

void balloon(std::string_view title, std::string_view text, DWORD kind) {
  NOTIFYICONDATAW d = iconRecord(NIF_INFO);
  d.dwInfoFlags = kind;
  setW(d.szInfoTitle, title);
  setW(d.szInfo, text);
  Shell_NotifyIconW(NIM_MODIFY, &d);
}

void traySetIcon(HICON icon) {
  NOTIFYICONDATAW d = iconRecord(NIF_ICON);
  d.hIcon = icon;
  Shell_NotifyIconW(NIM_MODIFY, &d);
}

void trayRemove() {
  NOTIFYICONDATAW d = iconRecord(0);
  Shell_NotifyIconW(NIM_DELETE, &d);
}
