#include "desktop/tray.h"

#include <string>

#include "catalogue/index.h"
#include "desktop/app_state.h"
#include "desktop/handles.h"
#include "desktop/helpers.h"
#include "picker/picker.h"
#include "prefs/hotkey.h"
#include "settingsui/settings_window.h"

HICON trayIcon = nullptr;
bool hotkeyRegistered = false;

namespace {

// Every operation starts from this record and sets its own flags and fields.
NOTIFYICONDATAW iconRecord(UINT flags) {
  NOTIFYICONDATAW d{};
  d.cbSize = sizeof(d);
  d.hWnd = app::msgHwnd;
  d.uID = kTrayIconId;
  d.uFlags = flags;
  d.uCallbackMessage = WM_TRAY;
  d.hIcon = trayIcon;
  return d;
}

enum MenuCommand : UINT { kNone = 0, kOpenPicker = 1, kSettings = 2, kReload = 3, kExit = 4 };

struct MenuRow {
  MenuCommand id;  // kNone for the separator
  const char* text;
};

constexpr MenuRow kTrayMenu[] = {
    {kOpenPicker, "Open picker"},
    {kSettings, "Settings\u2026"},
    {kReload, "Reload data"},
    {kNone, nullptr},
    {kExit, "Exit"},
};

}  // namespace

void trayAdd() {
  NOTIFYICONDATAW d = iconRecord(NIF_MESSAGE | NIF_ICON | NIF_TIP);
  setW(d.szTip, "Tindrel");
  Shell_NotifyIconW(NIM_ADD, &d);
  trayTip();
}

void trayTip() {
  NOTIFYICONDATAW d = iconRecord(NIF_TIP);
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

void trayMenu() {
  const MenuHandle menu(CreatePopupMenu());  // destroyed after the command has run
  for (const MenuRow& row : kTrayMenu) {
    if (row.id == kNone)
      AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuW(menu.get(), MF_STRING, row.id, wstr(row.text));
  }
  POINT at{};
  if (!GetCursorPos(&at)) at = POINT{};
  // Without the foreground the menu would not close on a click elsewhere.
  SetForegroundWindow(app::msgHwnd);
  const UINT cmd = static_cast<UINT>(
      TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, app::msgHwnd, nullptr));
  PostMessageW(app::msgHwnd, WM_NULL, 0, 0);
  switch (cmd) {
    case kOpenPicker:
      picker.show();
      break;
    case kSettings:
      openSettings();
      break;
    case kReload:
      reloadData();
      break;
    case kExit:
      DestroyWindow(app::msgHwnd);  // ends the program
      break;
    default:
      break;
  }
}

void reloadData() {
  auto data = readData();
  if (!data) {
    balloon("Reload failed", data.error().message, kBalloonWarning);
    return;
  }
  app::index = std::move(*data);
  picker.cat = -1;
  picker.chipScroll = 0;
  picker.measureChips();
  picker.refilter();
  balloon("Data reloaded",
          std::to_string(app::index->Entries.size()) + " kaomoji in " + std::to_string(app::index->Cats.size()) +
              " categories",
          kBalloonInfo);
}

void applyHotkey() {
  UnregisterHotKey(app::msgHwnd, kHotkeyId);  // fails harmlessly when none is registered
  hotkeyRegistered = false;
  if (auto hotkey = parseHotkey(app::settings.Hotkey))
    hotkeyRegistered = RegisterHotKey(app::msgHwnd, kHotkeyId, hotkey->mods | MOD_NOREPEAT, hotkey->key) != 0;
  trayTip();
  if (!hotkeyRegistered)
    balloon("Hotkey unavailable",
            "Could not register " + app::settings.Hotkey + ". It may be in use by another app; pick another in Settings.",
            kBalloonWarning);
}
