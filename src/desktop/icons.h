#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "desktop/handles.h"
#include "desktop/win32.h"
#include "theme/palette.h"

// n x n pixels, top-down rows, bytes blue, green, red, alpha: the tint mask's
// alpha averaged over boxes, in the colour.
Result<std::vector<uint8_t>> iconBGRA(int n, Colour colour);
// A 32-bit top-down n x n DIB section holding the pixels (BGRA).
GdiBitmap dib32(int n, const std::vector<uint8_t>& pixels);
// The tint mask's shape in the colour, n x n.
IconHandle tintedIcon(int n, Colour colour);
// The built-in icon file's image that suits n x n best, at n x n.
IconHandle loadIcon(int n);
// Tinted if possible, else the built-in icon; empty only when both fail.
IconHandle trayIconFor(Colour colour);
