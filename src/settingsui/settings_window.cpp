// Opening the settings window: its placement on the cursor's monitor and its
// controls, created from a table in Tab order.
#include "settingsui/settings_window.h"

#include <string>

#include "desktop/app_state.h"
#include "desktop/dpi.h"
#include "desktop/helpers.h"
#include "desktop/toolkit.h"
#include "desktop/tray.h"
#include "settingsui/accessible.h"
#include "settingsui/settings_layout.h"
#include "settingsui/settings_state.h"
#include "settingsui/start_with_windows.h"

namespace settingsui {

std::unique_ptr<SettingsWindow> settingsWindow;

namespace {

std::string rowText(const ControlRow& row) {
  switch (row.fill) {
    case Fill::CurrentHotkey:
      return "Current hotkey: " + app::settings.Hotkey + (app::hotkeyRegistered ? "" : " (not registered)");
    case Fill::Accent:
      return app::settings.Accent;
    case Fill::Fixed:
    case Fill::Switches:
      break;
  }
  return std::string(row.text);
}

void remember(SettingsWindow& w, int id, HWND control) {
  switch (id) {
    case kHotkeyBoxId: w.hotkeyBox = control; break;
    case kCurrentHotkeyId: w.currentHotkeyLabel = control; break;
    case kAccentEditId: w.accentEdit = control; break;
    case kErrorLabelId: w.errorLabel = control; break;
    case kPreviewStripId: w.previewStrip = control; break;
    default:
      if (isSwitch(id)) w.switchBoxes[id - kFirstSwitchId] = control;
  }
}

// Start with Windows shows the Run value as it is (another tool, or a moved
// program, may have changed it), the others the saved settings.
bool switchShows(int i) {
  if (kSwitches[i].field == &Settings::StartWithWindows) return startsWithWindows();
  return app::settings.*kSwitches[i].field;
}

void createControls(SettingsWindow& w) {
  HFONT uiFont = font(kUiFace, w.scaled(14), false);
  forEachControl([&](const ControlRow& row, std::string_view label, int y, int id) {
    const std::string text = row.fill == Fill::Switches ? std::string(label) : rowText(row);
    const ControlPlace at = placeOf(row, y, w.settingsDpi);
    // A control that cannot be created is simply missing.
    HWND control = createWindow(0, row.cls, text, row.style, at.x, at.y, at.w, at.h, w.settingsHwnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont), 0);
    remember(w, id, control);
    if (isSwitch(id) && switchShows(id - kFirstSwitchId)) SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
  });
}

}  // namespace
}  // namespace settingsui

HWND settingsHwnd() { return settingsui::settingsWindow ? settingsui::settingsWindow->settingsHwnd : nullptr; }

void registerSettingsClasses() {
  registerClass(kSettingsClass, settingsProc, nullptr, nullptr);
  registerClass(kHotkeyBoxClass, hotkeyBoxProc, nullptr, nullptr);
}

bool createSettingsWindow(const SettingsHost& host) {
  using namespace settingsui;
  if (settingsWindow) {
    SetForegroundWindow(settingsWindow->settingsHwnd);
    return true;
  }
  auto w = std::make_unique<SettingsWindow>();
  w->host = host;
  w->pendingHotkey = app::settings.Hotkey;

  POINT cursor{};
  GetCursorPos(&cursor);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitorAt(cursor.x, cursor.y), &info);
  w->settingsDpi = monitorDPI(monitorAt(cursor.x, cursor.y));

  const int clientW = clientWidth(w->settingsDpi), clientH = clientHeight(w->settingsDpi);
  RECT outer{0, 0, clientW, clientH};
  AdjustWindowRectEx(&outer, kWindowStyle, FALSE, WS_EX_TOPMOST);
  const int outerW = outer.right - outer.left, outerH = outer.bottom - outer.top;
  const RECT& work = info.rcWork;
  // Centred even when larger than the work area: no clamping.
  const int x = work.left + (work.right - work.left - outerW) / 2;
  const int y = work.top + (work.bottom - work.top - outerH) / 2;

  // The record is in place before the window exists, so that every message the
  // window and its controls receive finds it.
  SettingsWindow& open = *(settingsWindow = std::move(w));
  open.settingsHwnd = createWindow(WS_EX_TOPMOST, kSettingsClass, "Tindrel Settings", kWindowStyle, x, y, outerW,
                                   outerH, nullptr, nullptr);
  if (!open.settingsHwnd) {
    settingsWindow.reset();
    return false;
  }
  // Always valid: settings are normalised on load and on save.
  open.previewPalette = derivePalette(app::settings.Accent).value_or(currentPalette);
  createControls(open);
  settingsacc::nameControls(open);

  SendMessageW(open.settingsHwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(trayIcon.get()));
  SendMessageW(open.settingsHwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(trayIcon.get()));
  ShowWindow(open.settingsHwnd, SW_SHOW);
  SetForegroundWindow(open.settingsHwnd);
  SetFocus(open.hotkeyBox);
  return true;
}
