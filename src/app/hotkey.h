#pragma once

// Registers settings.Hotkey as the global hotkey on the message window, updates
// the tray tip, and warns with a balloon when the registration fails.
void applyHotkey();
