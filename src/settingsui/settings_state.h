#pragma once

#include <array>
#include <string>
#include <string_view>

#include "desktop/win32.h"
#include "prefs/settings.h"
#include "theme/palette.h"

// The open settings window's state, shared by its opening, its window procedure,
// its hotkey box and its saving. GUI thread only; settingsHwnd itself is in
// settings_window.h because the message loop reads it.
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

constexpr std::array<std::string_view, 6> accentPresets = {"#ff6fae", "#3fa9f5", "#4ade80",
                                                           "#f5a623", "#a78bfa", "#f5f5f5"};

// The five switches in the field order of Settings; check box i has id 20 + i.
constexpr std::array<bool Settings::*, 5> switchFields = {
    &Settings::StartWithWindows, &Settings::PasteAfterPick, &Settings::AlwaysOnTop,
    &Settings::OpenOnCursorMonitor, &Settings::ShowTags};

extern int settingsDpi;  // never 0
extern HWND hotkeyBox;
extern HWND currentHotkeyLabel;
extern HWND accentEdit;
extern HWND errorLabel;
extern HWND previewStrip;
extern std::array<HWND, 5> switchBoxes;
extern std::string pendingHotkey;  // always a canonical hotkey text
extern Palette previewPalette;

// A length at 96 DPI in the window's DPI; sums are formed before scaling.
inline int scaled(int v) { return v * settingsDpi / 96; }

// The modifier set (kMod* flags) of the modifier keys held for the current message.
uint32_t currentMods();
// Validates and applies the dialog's values; false (window stays open) when the
// accent field is not a colour.
bool saveFromDialog();

}  // namespace settingsui
