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
#include "settingsui/settings_state.h"
#include "settingsui/start_with_windows.h"

namespace settingsui {

std::unique_ptr<SettingsWindow> settingsWindow;

namespace {

constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU;  // 0xC80000: fixed size, close box only
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE;
constexpr DWORD kHotkeyBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kCheckBox = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kAccentEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kOwnerButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kOwnerStatic = WS_CHILD | WS_VISIBLE | SS_OWNERDRAW;

// Where a control's text comes from when it is not fixed. Switches stands for
// one check box per row of kSwitches, kSwitchStep apart.
enum class Fill { Fixed, CurrentHotkey, Accent, Switches };
constexpr int kSwitchStep = 30;

// How a row's y is measured at 96 DPI: from the top, from the end of the
// switches (so rows below them move down with each new switch), or back from
// the scaled client height (only the offset is scaled).
enum class From { Top, Switches, End };
constexpr int kSwitchesTop = 112;
constexpr int kSwitchesEnd = kSwitchesTop + kSwitchStep * kSwitchCount;
constexpr int kClientW = 380, kClientH = kSwitchesEnd + 188;

struct ControlRow {
  const char* cls;
  std::string_view text;
  DWORD style;
  int x, y, w, h;
  int id;
  Fill fill = Fill::Fixed;
  From from = From::Top;
};

// In Tab order.
constexpr ControlRow kControls[] = {
    {"STATIC", "Hotkey (click the box, then press a combination)", kLabel, 20, 16, 340, 20, 0},
    {kHotkeyBoxClass.data(), "", kHotkeyBoxStyle, 20, 40, 340, 32, kHotkeyBoxId},
    {"STATIC", "", kLabel, 20, 78, 340, 20, kCurrentHotkeyId, Fill::CurrentHotkey},
    {"BUTTON", "", kCheckBox, 20, kSwitchesTop, 340, 24, kFirstSwitchId, Fill::Switches},
    {"STATIC", "Accent colour (hex)", kLabel, 20, 6, 340, 20, 0, Fill::Fixed, From::Switches},
    {"EDIT", "", kAccentEditStyle, 20, 30, 100, 28, kAccentEditId, Fill::Accent, From::Switches},
    {"BUTTON", accentPresets[0], kOwnerButton, 134, 30, 32, 28, kFirstSwatchId + 0, Fill::Fixed, From::Switches},
    {"BUTTON", accentPresets[1], kOwnerButton, 172, 30, 32, 28, kFirstSwatchId + 1, Fill::Fixed, From::Switches},
    {"BUTTON", accentPresets[2], kOwnerButton, 210, 30, 32, 28, kFirstSwatchId + 2, Fill::Fixed, From::Switches},
    {"BUTTON", accentPresets[3], kOwnerButton, 248, 30, 32, 28, kFirstSwatchId + 3, Fill::Fixed, From::Switches},
    {"BUTTON", accentPresets[4], kOwnerButton, 286, 30, 32, 28, kFirstSwatchId + 4, Fill::Fixed, From::Switches},
    {"BUTTON", accentPresets[5], kOwnerButton, 324, 30, 32, 28, kFirstSwatchId + 5, Fill::Fixed, From::Switches},
    {"STATIC", "", kOwnerStatic, 20, 66, 340, 32, kPreviewStripId, Fill::Fixed, From::Switches},
    {"STATIC", "", kLabel | SS_NOPREFIX, 20, 104, 340, 20, kErrorLabelId, Fill::Fixed, From::Switches},
    {"BUTTON", "Save", kOwnerButton, 200, 50, 85, 32, kSaveId, Fill::Fixed, From::End},
    {"BUTTON", "Cancel", kOwnerButton, 105, 50, 85, 32, kCancelId, Fill::Fixed, From::End},
};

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

void createControls(SettingsWindow& w, int clientW, int clientH) {
  HFONT uiFont = font(kUiFace, w.scaled(14), false);
  const auto place = [&](const ControlRow& row, std::string_view text, int y, int id) {
    const int top = row.from == From::End ? clientH - w.scaled(y)
                    : row.from == From::Switches ? w.scaled(kSwitchesEnd + y)
                                                 : w.scaled(y);
    const int x = row.from == From::End ? clientW - w.scaled(row.x) : w.scaled(row.x);
    // A control that cannot be created is simply missing.
    HWND control = createWindow(0, row.cls, text, row.style, x, top, w.scaled(row.w), w.scaled(row.h), w.settingsHwnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont), 0);
    remember(w, id, control);
    if (isSwitch(id) && switchShows(id - kFirstSwitchId)) SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
  };
  for (const ControlRow& row : kControls) {
    if (row.fill != Fill::Switches) {
      place(row, rowText(row), row.y, row.id);
      continue;
    }
    for (int i = 0; i < kSwitchCount; ++i) place(row, kSwitches[i].label, row.y + kSwitchStep * i, row.id + i);
  }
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

  const int clientW = w->scaled(kClientW), clientH = w->scaled(kClientH);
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
  createControls(open, clientW, clientH);
  settingsacc::nameControls(open);

  SendMessageW(open.settingsHwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(trayIcon.get()));
  SendMessageW(open.settingsHwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(trayIcon.get()));
  ShowWindow(open.settingsHwnd, SW_SHOW);
  SetForegroundWindow(open.settingsHwnd);
  SetFocus(open.hotkeyBox);
  return true;
}
