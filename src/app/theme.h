#pragma once

#include <string_view>

// Makes a new accent take effect everywhere: the palette, the cached brushes and
// fonts, the popup and the tray icon. An invalid accent changes nothing.
void applyTheme(std::string_view accent);
