#pragma once

#include <cstddef>
#include <string_view>

#include "desktop/win32.h"
#include "theme/palette.h"

// Texts kept as pixels. A text in a script that the system must shape (Thai,
// Kannada, Arabic, combining marks and the like) goes through shaping at every
// DrawTextW; under Wine that costs about a millisecond a text, every paint,
// whatever was drawn before. Such a text is drawn once, by drawText itself, on
// a copy of what lies under it, and later paints copy those pixels: the result
// is the same image by construction. Other texts are drawn as they are, which
// is as fast as a copy.

// What lies under a kept text inside its rectangle when it is drawn: a plain
// fill, and maybe the one-pixel frame (FrameRect) of a rectangle that shares the
// text's left, top and right edges and is frameBottom high (its bottom row
// shows when it lies inside the text's rectangle).
struct Backdrop {
  Colour fill = 0;
  bool framed = false;
  Colour frame = 0;
  int frameBottom = 0;
};

// drawText(dc, text, l, t, r, b, colour, f, format) on the backdrop, which the
// caller has drawn already. f must come from the font cache (font()).
void drawTextKept(HDC dc, std::string_view text, int l, int t, int r, int b, Colour colour, HFONT f, UINT format,
                  const Backdrop& under);
// Whether the system shapes the text when it draws it (ScriptIsComplex).
bool needsShaping(std::string_view text);
// Forgets every kept text (with the font cache, since fonts are in the keys).
void resetKeptTexts();

// For tests and benchmarks: how many texts are kept, and their pixels.
size_t keptTextCount();
size_t keptTextPixels();
