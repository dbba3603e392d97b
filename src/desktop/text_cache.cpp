#include "desktop/text_cache.h"

#include <usp10.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/handles.h"
#include "desktop/helpers.h"
#include "desktop/toolkit.h"

namespace {

// Enough for every shaped text of several screens of tiles at 144 DPI; the
// least recently drawn go first.
constexpr size_t kPixelBudget = 1 << 19;  // 2 MB at 32 bits a pixel

// The pixels a text changed on its backdrop, at (x, y) from its rectangle's corner.
struct Kept {
  std::string key;
  GdiBitmap bitmap;
  int x = 0, y = 0, w = 0, h = 0;
};

struct Cache {
  std::list<Kept> entries;  // most recently drawn first
  std::unordered_map<std::string_view, std::list<Kept>::iterator> byKey;
  size_t pixels = 0;
  MemoryDC dc;  // selects an entry's bitmap to copy it

  void clear() {
    byKey.clear();
    entries.clear();
    pixels = 0;
    dc.reset();
  }
  void evictTo(size_t budget) {
    while (pixels > budget && !entries.empty()) {
      Kept& last = entries.back();
      pixels -= static_cast<size_t>(last.w) * static_cast<size_t>(last.h);
      byKey.erase(last.key);
      entries.pop_back();
    }
  }
};
Cache cache;

template <class T>
void append(std::string& key, const T& v) {
  key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

std::string keyOf(std::string_view text, int w, int h, Colour colour, HFONT f, UINT format, const Backdrop& under) {
  std::string key;
  append(key, w);
  append(key, h);
  append(key, colour);
  append(key, f);
  append(key, format);
  append(key, under.fill);
  append(key, under.framed);
  if (under.framed) {
    append(key, under.frame);
    append(key, std::min(under.frameBottom, h + 1));  // further down, the bottom row is not in the text's rectangle
  }
  key += text;
  return key;
}

// The 32-bit pixels of a bitmap, top row first.
std::vector<uint32_t> pixelsOf(HDC dc, HBITMAP bitmap, int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(h), px.data(), &info, DIB_RGB_COLORS);
  return px;
}

// Draws the text on its backdrop in a bitmap of the rectangle's size, in the
// format of dc's bitmap, and keeps the part that the text changed. The bitmap's
// corner stands at (l, t), so that the text is placed with the very numbers of
// a direct draw, whatever the rounding of its centring.
Kept render(HDC dc, std::string_view text, int l, int t, int r, int b, Colour colour, HFONT f, UINT format,
            const Backdrop& under) {
  const int w = r - l, h = b - t;
  Kept k;
  const MemoryDC mem(CreateCompatibleDC(dc));
  const GdiBitmap whole(CreateCompatibleBitmap(dc, w, h));
  if (!mem || !whole) return k;
  SetWindowOrgEx(mem.get(), l, t, nullptr);
  SetBkMode(mem.get(), TRANSPARENT);
  std::vector<uint32_t> before;
  {
    const SelectedObject selected(mem.get(), whole.get());
    fillRect(mem.get(), l, t, r, b, under.fill);
    if (under.framed) frameRect(mem.get(), l, t, r, t + std::min(under.frameBottom, h + 1), under.frame);
    GdiFlush();
  }
  before = pixelsOf(mem.get(), whole.get(), w, h);
  {
    const SelectedObject selected(mem.get(), whole.get());
    drawText(mem.get(), text, l, t, r, b, colour, f, format);
    GdiFlush();
  }
  const std::vector<uint32_t> after = pixelsOf(mem.get(), whole.get(), w, h);
  int cl = w, ct = h, cr = 0, cb = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
      if (((before[i] ^ after[i]) & 0xFFFFFF) == 0) continue;
      cl = std::min(cl, x), ct = std::min(ct, y), cr = std::max(cr, x + 1), cb = std::max(cb, y + 1);
    }
  if (cl >= cr) return k;  // nothing drawn
  k.x = cl, k.y = ct, k.w = cr - cl, k.h = cb - ct;
  k.bitmap.reset(CreateCompatibleBitmap(dc, k.w, k.h));
  const MemoryDC crop(CreateCompatibleDC(dc));
  if (!k.bitmap || !crop) return Kept{};
  SetWindowOrgEx(mem.get(), 0, 0, nullptr);
  const SelectedObject to(crop.get(), k.bitmap.get());
  const SelectedObject from(mem.get(), whole.get());
  BitBlt(crop.get(), 0, 0, k.w, k.h, mem.get(), cl, ct, SRCCOPY);
  GdiFlush();
  return k;
}

// Kept pixels are placed again relative to the rectangle, which is right when
// the system's centring gives the same offset everywhere: with the text inside
// its rectangle and the rectangle at non-negative coordinates, the offset is
// half the room left, rounded down, however it is computed.
bool fits(HDC dc, std::string_view text, int l, int t, int w, int h, HFONT f) {
  const SIZE size = knownTextSize(dc, f, text);
  return l >= 0 && t >= 0 && size.cx <= w && size.cy <= h;
}

using IsComplex = HRESULT(WINAPI*)(const WCHAR*, int, DWORD);

// Looked up when first needed: the program loads usp10 only if it draws tiles.
IsComplex isComplex() {
  static const IsComplex f = [] {
    const HMODULE usp = LoadLibraryW(L"usp10.dll");
    return usp ? reinterpret_cast<IsComplex>(reinterpret_cast<void*>(GetProcAddress(usp, "ScriptIsComplex")))
               : nullptr;
  }();
  return f;
}

}  // namespace

bool needsShaping(std::string_view text) {
  const WideText w(text);
  const IsComplex f = isComplex();
  return w.ptr() && w.units() > 0 && f && f(w.ptr(), static_cast<int>(w.units()), SIC_COMPLEX) == S_OK;
}

void drawTextKept(HDC dc, std::string_view text, int l, int t, int r, int b, Colour colour, HFONT f, UINT format,
                  const Backdrop& under) {
  const int w = r - l, h = b - t;
  if (w <= 0 || h <= 0) return;
  std::string key = keyOf(text, w, h, colour, f, format, under);
  auto found = cache.byKey.find(key);
  if (found == cache.byKey.end()) {
    if (!needsShaping(text) || !fits(dc, text, l, t, w, h, f)) {
      drawText(dc, text, l, t, r, b, colour, f, format);
      return;
    }
    Kept k = render(dc, text, l, t, r, b, colour, f, format, under);
    if (!k.bitmap) {  // nothing drawn, or no bitmap to be had
      drawText(dc, text, l, t, r, b, colour, f, format);
      return;
    }
    k.key = std::move(key);
    cache.pixels += static_cast<size_t>(k.w) * static_cast<size_t>(k.h);
    cache.entries.push_front(std::move(k));
    found = cache.byKey.emplace(cache.entries.front().key, cache.entries.begin()).first;
  } else {
    cache.entries.splice(cache.entries.begin(), cache.entries, found->second);
  }
  const Kept& k = *found->second;
  if (!cache.dc) cache.dc.reset(CreateCompatibleDC(dc));
  {
    const SelectedObject selected(cache.dc.get(), k.bitmap.get());
    BitBlt(dc, l + k.x, t + k.y, k.w, k.h, cache.dc.get(), 0, 0, SRCCOPY);
  }
  cache.evictTo(kPixelBudget);
}

void resetKeptTexts() { cache.clear(); }

size_t keptTextCount() { return cache.entries.size(); }
size_t keptTextPixels() { return cache.pixels; }
