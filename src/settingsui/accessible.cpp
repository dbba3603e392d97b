/*
 * Gives accessible names and roles to the settings window's controls through acc::nameControl, and
 * announces changes to the hotkey box's value. Names and values are passed as callables. The
 * hotkey box's value is therefore read from the live window record each time it is asked for,
 * while each swatch's name is computed once and captured.
 */
#include "settingsui/accessible.h"

#include <string>
#include <string_view>

#include "desktop/accessible.h"
#include "settingsui/settings_state.h"

namespace settingsacc {
namespace {

struct ColourName {
  std::string_view hex, name;
};
// The presets' colours in words, for those who do not see the swatch.
constexpr ColourName kPresetNames[] = {
    {"#ff6fae", "Pink"},   {"#3fa9f5", "Blue"},   {"#4ade80", "Green"},
    {"#f5a623", "Orange"}, {"#a78bfa", "Purple"}, {"#f5f5f5", "White"},
};
// Keeps the names table the same length as the presets it describes.
static_assert(std::size(kPresetNames) == settingsui::accentPresets.size());

std::string swatchName(std::string_view hex) {
  for (const ColourName& c : kPresetNames)
    if (c.hex == hex) return std::string(c.name) + ", " + std::string(hex);
  return std::string(hex);
}

}  // namespace

void nameControls(const settingsui::SettingsWindow& w) {
  using namespace settingsui;
  // Read when asked: the record is the open window's, gone once it closes.
  const auto pending = [] { return settingsWindow ? settingsWindow->pendingHotkey : std::string(); };
  acc::nameControl(w.hotkeyBox, {[] { return std::string("Hotkey"); }, pending, ROLE_SYSTEM_HOTKEYFIELD});
  acc::nameControl(w.previewStrip, {[] { return std::string("Preview"); }, {}, ROLE_SYSTEM_GRAPHIC});
  for (size_t i = 0; i < accentPresets.size(); ++i) {
    // Swatch ids run consecutively from kFirstSwatchId in preset order, as the layout table
    // assigns them.
    const HWND swatch = GetDlgItem(w.settingsHwnd, kFirstSwatchId + static_cast<int>(i));
    acc::nameControl(swatch, {[name = swatchName(accentPresets[i])] { return name; }, {}, ROLE_SYSTEM_PUSHBUTTON});
  }
}

void hotkeyChanged(HWND box) { acc::notify(EVENT_OBJECT_VALUECHANGE, box, OBJID_CLIENT, CHILDID_SELF); }

}  // namespace settingsacc
