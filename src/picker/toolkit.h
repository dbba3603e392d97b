#pragma once

#include <string>
#include <string_view>

#include "desktop/win32.h"
#include "theme/palette.h"

// The drawing toolkit every window shares. Brushes and fonts are owned by the
// caches and live until resetGDI; callers never delete them.
HBRUSH brush(Colour colour);
HFONT font(std::string_view face, int pixelHeight, bool bold);
// The face for tile texts: "MS Gothic", or "Yu Gothic" when that is missing.
const std::string& faceFont();
void resolveFaceFont();
// Deletes every cached brush and font.
void resetGDI();

void fillRect(HDC dc, int l, int t, int r, int b, Colour colour);
void frameRect(HDC dc, int l, int t, int r, int b, Colour colour);
void drawText(HDC dc, std::string_view text, int l, int t, int r, int b, Colour colour, HFONT f, UINT format);
int textWidth(HDC dc, HFONT f, std::string_view text);
// SaveDC and IntersectClipRect; undo with RestoreDC(dc, -1).
void clip(HDC dc, int l, int t, int r, int b);
