#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "desktop/handles.h"
#include "desktop/win32.h"
#include "theme/palette.h"

// The drawing toolkit every window shares. Brushes and fonts are owned by the
// caches and live until resetGDI; callers never delete them.

// Font faces: the interface, its symbols (stars), and the tile texts with the
// face used when the first is missing.
constexpr std::string_view kUiFace = "Segoe UI";
constexpr std::string_view kSymbolFace = "Segoe UI Symbol";
constexpr std::string_view kTileFace = "MS Gothic";
constexpr std::string_view kTileFallbackFace = "Yu Gothic";

// DrawTextW formats: one line, no prefix characters, vertically centred.
constexpr UINT kLeftLine = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kRightLine = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kCentredEllipsis = kCentredLine | DT_END_ELLIPSIS;
static_assert(kLeftLine == 2084 && kCentredLine == 2085 && kRightLine == 2086 && kCentredEllipsis == 34853);

HBRUSH brush(Colour colour);
HFONT font(std::string_view face, int pixelHeight, bool bold);
// The face for tile texts: kTileFace, or kTileFallbackFace when that is missing.
// Asked of the system at the first call (the first paint), not at start-up,
// where the first font realized costs Wine several milliseconds.
const std::string& faceFont();
// Asks the system which face it gives for kTileFace and sets faceFont to match.
void resolveFaceFont();
// kTileFace when the system reports that face (in any case), else kTileFallbackFace:
// a system missing a face substitutes another one.
std::string_view tileFaceFor(std::string_view reportedFace);
// Deletes every cached brush and font.
void resetGDI();

void fillRect(HDC dc, int l, int t, int r, int b, Colour colour);
void frameRect(HDC dc, int l, int t, int r, int b, Colour colour);
// Both select the font only for their own call: the caller's DC keeps its font.
void drawText(HDC dc, std::string_view text, int l, int t, int r, int b, Colour colour, HFONT f, UINT format);
int textWidth(HDC dc, HFONT f, std::string_view text);
// textWidth, measured once per font and text until resetGDI. Only for fonts of
// the cache (font()), whose handles live until then.
int knownTextWidth(HDC dc, HFONT f, std::string_view text);
// Width and height, kept the same way.
SIZE knownTextSize(HDC dc, HFONT f, std::string_view text);

// An off-screen bitmap kept from one paint of a window to the next: creating and
// freeing a window-sized bitmap costs Wine about a millisecond a paint. Made
// again when the size changes; release() gives the memory back.
class BackBuffer {
 public:
  BackBuffer() = default;
  BackBuffer(BackBuffer&& o) noexcept { *this = std::move(o); }
  BackBuffer& operator=(BackBuffer&& o) noexcept;
  ~BackBuffer() { release(); }

  // A memory DC holding a w x h bitmap compatible with dc; its contents are what
  // the last paint left.
  HDC get(HDC dc, int w, int h);
  void release();

 private:
  MemoryDC dc_;
  GdiBitmap bitmap_;
  HGDIOBJ old_ = nullptr;
  int w_ = 0, h_ = 0;
};
