#pragma once

#include <string_view>

// Makes a new accent take effect everywhere: the palette, the cached brushes and
// fonts, the popup and the tray icon. An invalid accent changes nothing.
// In high contrast the windows take the system's colours instead, and the tray
// icon keeps the accent.
void applyTheme(std::string_view accent);
// After a change of system settings, theme or DPI: the palette follows high
// contrast on or off, and the tray icon takes the taskbar's size.
void refreshLook();
