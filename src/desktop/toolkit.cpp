#include "desktop/toolkit.h"

#include <map>
#include <tuple>
#include <unordered_map>

#include "base/unicode.h"
#include "base/utf8.h"
#include "desktop/handles.h"
#include "desktop/helpers.h"

namespace {

// The caches own their handles; only resetGDI empties them.
std::unordered_map<Colour, GdiBrush> brushCache;
std::map<std::tuple<std::string, int, bool>, GdiFont> fontCache;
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
    it = fontCache.emplace(std::move(key), GdiFont(f)).first;
  }
  return it->second.get();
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

int textWidth(HDC dc, HFONT f, std::string_view text) {
  if (text.empty()) return 0;
  const WideText w(text);
  if (!w.ptr()) return 0;
  const SelectedObject selected(dc, f);
  SIZE size{};
  GetTextExtentPoint32W(dc, w, static_cast<int>(w.units()), &size);
  return size.cx;
}
