#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/win32.h"
#include "prefs/settings.h"
#include "settingsui/settings_window.h"
#include "theme/palette.h"

// The settings window's parts shared by its opening, its window procedure, its
// hotkey box and its saving. GUI thread only.
namespace settingsui {

// Control ids; 1 and 2 are IDOK and IDCANCEL so that Enter and Esc act as Save
// and Cancel through the dialog keyboard handling.
constexpr int kSaveId = IDOK;
constexpr int kCancelId = IDCANCEL;
constexpr int kHotkeyBoxId = 10;
constexpr int kCurrentHotkeyId = 11;
constexpr int kAccentEditId = 12;
constexpr int kErrorLabelId = 13;
constexpr int kPreviewStripId = 14;
constexpr int kFirstSwitchId = 20;
constexpr int kFirstSwatchId = 30;

// The first is the default accent.
constexpr std::array<std::string_view, 6> accentPresets = {kDefaultAccent, "#3fa9f5", "#4ade80",
                                                           "#f5a623", "#a78bfa", "#f5f5f5"};

// The switches, top to bottom; check box i has id kFirstSwitchId + i.
struct SwitchRow {
  std::string_view label;
  bool Settings::*field;
};
constexpr SwitchRow kSwitches[] = {
    {"Start with Windows", &Settings::StartWithWindows},
    {"Paste after picking", &Settings::PasteAfterPick},
    {"Always on top", &Settings::AlwaysOnTop},
    {"Open on monitor with cursor", &Settings::OpenOnCursorMonitor},
    {"Show tags under faces", &Settings::ShowTags},
    {"Restore clipboard after pasting", &Settings::RestoreClipboard},
    {"Best matches first", &Settings::BestMatchesFirst},
    {"Remember recent picks", &Settings::RememberRecent},
};
constexpr int kSwitchCount = static_cast<int>(std::size(kSwitches));
static_assert(kFirstSwitchId + kSwitchCount <= kFirstSwatchId, "switch ids run into the swatches'");
constexpr bool isSwitch(int id) { return id >= kFirstSwitchId && id < kFirstSwitchId + kSwitchCount; }

// The open window's state: made when it opens and dropped as it is destroyed,
// so no handle of a closed window survives.
struct SettingsWindow {
  HWND settingsHwnd = nullptr;
  int settingsDpi = 96;  // never 0
  HWND hotkeyBox = nullptr;
  HWND currentHotkeyLabel = nullptr;
  HWND accentEdit = nullptr;
  HWND errorLabel = nullptr;
  HWND previewStrip = nullptr;
  std::array<HWND, kSwitchCount> switchBoxes{};
  std::string pendingHotkey;  // always a canonical hotkey text
  Palette previewPalette;
  SettingsHost host;

  // A length at 96 DPI in the window's DPI; sums are formed before scaling.
  int scaled(int v) const { return v * settingsDpi / 96; }
};

// Null while the window is closed.
extern std::unique_ptr<SettingsWindow> settingsWindow;

// The modifier set (kMod* flags) of the modifier keys held for the current message.
uint32_t currentMods();
// Validates and applies the dialog's values; false (window stays open) when the
// accent field is not a colour.
bool saveFromDialog(SettingsWindow& w);

}  // namespace settingsui
