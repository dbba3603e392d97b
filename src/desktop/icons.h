#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "desktop/win32.h"
#include "theme/palette.h"

// n x n pixels, top-down rows, bytes blue, green, red, alpha: the tint mask's
// alpha averaged over boxes, in the colour.
Result<std::vector<uint8_t>> iconBGRA(int n, Colour colour);
HBITMAP dib32(int n, const std::vector<uint8_t>& pixels);
HICON tintedIcon(int n, Colour colour);
HICON loadIcon(int n);
// Tinted if possible, else the built-in icon; the caller owns it.
HICON trayIconFor(Colour colour);
