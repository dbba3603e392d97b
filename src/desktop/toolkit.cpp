#include "desktop/toolkit.h"

#include <map>
#include <tuple>
#include <unordered_map>

#include "base/unicode.h"
#include "base/utf8.h"
#include "desktop/handles.h"
#include "desktop/helpers.h"
#include "desktop/icons.h"
#include "desktop/text_cache.h"

namespace {

// The caches own their handles; only resetGDI empties them.
std::unordered_map<Colour, GdiBrush> brushCache;
// A cached font, kept selected into a DC of its own for as long as it is cached.
// Under Wine a font that no DC holds is soon forgotten: after about five others,
// its rendered glyphs, and after ten its realization with the fallback fonts
// linked behind it, which the next use loads again from their files. The popup
// draws with more fonts than that in every paint, one text at a time, and so
// paid for both in every paint. The holder's bitmap has the depth of the
// popup's, since Wine keeps glyphs per font and depth.
struct CachedFont {
  GdiFont font;
  GdiBitmap pixel;  // 1 x 1, 32 bits
  MemoryDC holder;  // released first: DeleteDC lets go of the font and the bitmap

  explicit CachedFont(HFONT f) : font(f), pixel(dib32(1, {})) {
    holder.reset(CreateCompatibleDC(nullptr));
    if (!holder || !pixel || !f) return;
    SelectObject(holder.get(), pixel.get());
    SelectObject(holder.get(), f);
  }
};
std::map<std::tuple<std::string, int, bool>, CachedFont> fontCache;
// Measured widths per font and text: the popup measures every tile's text at
// every paint, and under Wine a measure costs about as much as the drawing.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
std::unordered_map<HFONT, std::unordered_map<std::string, SIZE, TextHash, std::equal_to<>>> sizeCache;
std::string tileFace(kTileFace);
bool tileFaceResolved = false;

}  // namespace

HBRUSH brush(Colour colour) {
  auto it = brushCache.find(colour);
  if (it == brushCache.end()) it = brushCache.emplace(colour, GdiBrush(CreateSolidBrush(colorRef(colour)))).first;
  return it->second.get();
}

HFONT font(std::string_view face, int pixelHeight, bool bold) {
  auto key = std::make_tuple(std::string(face), pixelHeight, bold);
  auto it = fontCache.find(key);
  if (it == fontCache.end()) {
    const WideText name(face);
    HFONT f = CreateFontW(-pixelHeight, 0, 0, 0, bold ? 600 : 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, 0, name);
    it = fontCache.try_emplace(std::move(key), f).first;
  }
  return it->second.font.get();
}

const std::string& faceFont() {
  if (!tileFaceResolved) resolveFaceFont();
  return tileFace;
}

std::string_view tileFaceFor(std::string_view reportedFace) {
  return unicode::equalFold(reportedFace, kTileFace) ? kTileFace : kTileFallbackFace;
}

void resolveFaceFont() {
  const WindowDC screen(nullptr);
  wchar_t face[64] = {};
  {
    const SelectedObject probe(screen.get(), font(kTileFace, 22, false));
    GetTextFaceW(screen.get(), 64, face);
  }
  tileFace = tileFaceFor(utf8::fromWide(face));
  tileFaceResolved = true;
}

void resetGDI() {
  brushCache.clear();
  fontCache.clear();
  sizeCache.clear();  // a new font may get a deleted one's handle
  resetKeptTexts();
}

void fillRect(HDC dc, int l, int t, int r, int b, Colour colour) {
  const RECT rc{l, t, r, b};
  FillRect(dc, &rc, brush(colour));
}

void frameRect(HDC dc, int l, int t, int r, int b, Colour colour) {
  const RECT rc{l, t, r, b};
  FrameRect(dc, &rc, brush(colour));
}

void drawText(HDC dc, std::string_view text, int l, int t, int r, int b, Colour colour, HFONT f, UINT format) {
  const WideText w(text);
  if (!w.ptr()) return;
  const SelectedObject selected(dc, f);
  SetTextColor(dc, colorRef(colour));
  RECT rc{l, t, r, b};
  DrawTextW(dc, w, -1, &rc, format);
}

namespace {

SIZE textSize(HDC dc, HFONT f, std::string_view text) {
  SIZE size{};
  if (text.empty()) return size;
  const WideText w(text);
  if (!w.ptr()) return size;
  const SelectedObject selected(dc, f);
  GetTextExtentPoint32W(dc, w, static_cast<int>(w.units()), &size);
  return size;
}

}  // namespace

int textWidth(HDC dc, HFONT f, std::string_view text) { return textSize(dc, f, text).cx; }

SIZE knownTextSize(HDC dc, HFONT f, std::string_view text) {
  auto& sizes = sizeCache[f];
  if (const auto it = sizes.find(text); it != sizes.end()) return it->second;
  const SIZE size = textSize(dc, f, text);
  sizes.emplace(text, size);
  return size;
}

int knownTextWidth(HDC dc, HFONT f, std::string_view text) { return knownTextSize(dc, f, text).cx; }

BackBuffer& BackBuffer::operator=(BackBuffer&& o) noexcept {
  if (this != &o) {
    release();
    dc_ = std::move(o.dc_);
    bitmap_ = std::move(o.bitmap_);
    old_ = std::exchange(o.old_, nullptr);
    w_ = std::exchange(o.w_, 0);
    h_ = std::exchange(o.h_, 0);
  }
  return *this;
}

HDC BackBuffer::get(HDC dc, int w, int h) {
  if (dc_ && w == w_ && h == h_) return dc_.get();
  release();
  dc_.reset(CreateCompatibleDC(dc));
  bitmap_.reset(CreateCompatibleBitmap(dc, w, h));
  old_ = dc_ && bitmap_ ? SelectObject(dc_.get(), bitmap_.get()) : nullptr;
  w_ = w;
  h_ = h;
  return dc_.get();
}

void BackBuffer::release() {
  if (dc_ && old_) SelectObject(dc_.get(), old_);
  old_ = nullptr;
  bitmap_.reset();
  dc_.reset();
  w_ = h_ = 0;
}
