#pragma once

#include "desktop/win32.h"

// Names and values for the settings window's controls that show no text of
// their own: the hotkey box ("Hotkey", its staged combination as the value), the
// swatches ("Pink, #ff6fae") and the preview strip ("Preview"). The check boxes,
// the accent field (labelled by the text before it) and the owner-drawn buttons
// keep the names the system gives them from their texts.
namespace settingsui {
struct SettingsWindow;
}

namespace settingsacc {

void nameControls(const settingsui::SettingsWindow& w);
// The hotkey box's staged combination changed.
void hotkeyChanged(HWND box);

}  // namespace settingsacc
