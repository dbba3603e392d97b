#pragma once

#include <string_view>

#include "desktop/win32.h"
#include "settingsui/settings_state.h"

// The settings window's controls in Tab order and where each goes at a DPI:
// the window builds itself from this table, and the end-to-end probe reports it,
// so the tests compare the real window with the program's own layout.
namespace settingsui {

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

// A length at 96 DPI in DPI; sums are formed before scaling.
constexpr int scaledAt(int v, int dpi) { return v * dpi / 96; }
constexpr int clientWidth(int dpi) { return scaledAt(kClientW, dpi); }
constexpr int clientHeight(int dpi) { return scaledAt(kClientH, dpi); }

struct ControlPlace {
  int x, y, w, h;
};
// Where a row's control goes in the client area, with Y in place of the row's own
// (a switch's row is repeated further down).
constexpr ControlPlace placeOf(const ControlRow& row, int y, int dpi) {
  const int top = row.from == From::End        ? clientHeight(dpi) - scaledAt(y, dpi)
                  : row.from == From::Switches ? scaledAt(kSwitchesEnd + y, dpi)
                                               : scaledAt(y, dpi);
  const int x = row.from == From::End ? clientWidth(dpi) - scaledAt(row.x, dpi) : scaledAt(row.x, dpi);
  return {x, top, scaledAt(row.w, dpi), scaledAt(row.h, dpi)};
}

// Calls f(row, text, y, id) for each control in Tab order, the switches' row
// once per switch with its label.
template <class F>
void forEachControl(F&& f) {
  for (const ControlRow& row : kControls) {
    if (row.fill != Fill::Switches) {
      f(row, row.text, row.y, row.id);
      continue;
    }
    for (int i = 0; i < kSwitchCount; ++i) f(row, kSwitches[i].label, row.y + kSwitchStep * i, row.id + i);
  }
}

}  // namespace settingsui
