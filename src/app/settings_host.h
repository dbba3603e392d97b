#pragma once

// Opens the settings window (the tray menu's "Settings…"): the popup hides and
// the global hotkey is off while it is open, and back when it closes. When the
// window is open already, it only comes to the front.
void openSettings();
