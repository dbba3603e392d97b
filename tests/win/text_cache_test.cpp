#include "desktop/text_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "desktop/handles.h"
#include "desktop/toolkit.h"

namespace {

// A 32-bit picture to draw in, with its pixels at hand.
struct Picture {
  static constexpr int kW = 420, kH = 200;
  MemoryDC dc{CreateCompatibleDC(nullptr)};
  GdiBitmap bitmap;
  uint32_t* px = nullptr;

  Picture() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    px = static_cast<uint32_t*>(bits);
    SelectObject(dc.get(), bitmap.get());
    SetBkMode(dc.get(), TRANSPARENT);
  }
  std::vector<uint32_t> pixels() const {
    GdiFlush();
    return {px, px + kW * kH};
  }
};

// A tile as the popup draws it: the window's colour around, the tile's fill and
// maybe frame, and the text in the tile less a bottom band (the tags line's).
struct Tile {
  Colour fill;
  bool framed;
  int bottomBand;
};

void backdrop(HDC dc, int l, int t, const Tile& tile) {
  fillRect(dc, 0, 0, Picture::kW, Picture::kH, 0x101010);
  fillRect(dc, l, t, l + 146, t + 101, tile.fill);
  if (tile.framed) frameRect(dc, l, t, l + 146, t + 101, 0xff66aa);
}

Backdrop under(const Tile& tile) {
  return tile.framed ? Backdrop{tile.fill, true, 0xff66aa, 101} : Backdrop{tile.fill};
}

struct Case {
  const char* text;
  bool shaped;  // the system shapes it, so it is kept
};

const Case kCases[] = {
    {"(\u0e51\u2022\u0300\u03c9\u2022\u0301)\u30ce", true},   // Thai digit, combining accents
    {"\u0e05(^\u25d5\u1d25\u25d5^)\u0e05", true},              // Thai letters
    {"\u0ca0_\u0ca0", true},                                   // Kannada
    {"( \u0361\u00b0 \u035c\u0296 \u0361\u00b0)", true},       // combining double marks
    {"(\u256f\u00b0\u25a1\u00b0)\u256f\ufe35 \u253b\u2501\u253b", false},
    {"(^_^)", false},
};

const Tile kTiles[] = {{0x2a1520, false, 18}, {0x3a2530, false, 0}, {0x5a2040, true, 18}, {0x5a2040, true, 0}};

// Drawn the first time and again elsewhere, a text looks exactly as drawText
// draws it, on every backdrop a tile has; only shaped texts are kept.
TEST(KeptText, LooksExactlyAsDrawnByDrawText) {
  resetGDI();
  Picture direct, kept;
  const HFONT f = font(kTileFace, 22, false);
  for (const Case& c : kCases) {
    for (const Tile& tile : kTiles) {
      const size_t before = keptTextCount();
      for (const auto [l, t] : {std::pair{33, 21}, std::pair{180, 77}}) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(l) + "," + std::to_string(t) +
                     (tile.framed ? " framed" : "") + " band " + std::to_string(tile.bottomBand));
        const int r = l + 146, b = t + 101 - tile.bottomBand;
        backdrop(direct.dc.get(), l, t, tile);
        backdrop(kept.dc.get(), l, t, tile);
        drawText(direct.dc.get(), c.text, l, t, r, b, 0xf0e6eb, f, kCentredLine);
        drawTextKept(kept.dc.get(), c.text, l, t, r, b, 0xf0e6eb, f, kCentredLine, under(tile));
        EXPECT_TRUE(direct.pixels() == kept.pixels());
      }
      EXPECT_EQ(keptTextCount(), before + (c.shaped ? 1 : 0)) << c.text;
    }
    EXPECT_EQ(needsShaping(c.text), c.shaped) << c.text;
  }
}

// A text wider than its rectangle is centred by the system with a rounding
// that depends on where the rectangle is: it is drawn each time, never kept.
TEST(KeptText, ATextWiderThanItsRectangleIsNotKept) {
  resetGDI();
  Picture direct, kept;
  const HFONT f = font(kTileFace, 22, false);
  const char* wide = "\u256d\u2229\u256e( \u0361\u00b0 \u035c\u0296 \u0361\u00b0 )\u256d\u2229\u256e\u2501\u2606\uff9f.*\uff65\uff61\uff9f";
  for (const int l : {1, 20, 200}) {
    backdrop(direct.dc.get(), l, 10, kTiles[0]);
    backdrop(kept.dc.get(), l, 10, kTiles[0]);
    drawText(direct.dc.get(), wide, l, 10, l + 60, 70, 0xf0e6eb, f, kCentredLine);
    drawTextKept(kept.dc.get(), wide, l, 10, l + 60, 70, 0xf0e6eb, f, kCentredLine, under(kTiles[0]));
    EXPECT_TRUE(direct.pixels() == kept.pixels()) << l;
  }
  EXPECT_EQ(keptTextCount(), 0u);
}

// A palette or DPI change resets the GDI caches: kept texts go with the fonts
// they were drawn in, whose handles a new font may get.
TEST(KeptText, GoWithTheFonts) {
  resetGDI();
  Picture p;
  drawTextKept(p.dc.get(), kCases[0].text, 10, 10, 156, 93, 0xffffff, font(kTileFace, 22, false), kCentredLine,
               Backdrop{0});
  EXPECT_EQ(keptTextCount(), 1u);
  EXPECT_GT(keptTextPixels(), 0u);
  resetGDI();
  EXPECT_EQ(keptTextCount(), 0u);
  EXPECT_EQ(keptTextPixels(), 0u);
}

TEST(BackBuffer, KeptForTheSameSizeAndMadeAgainForAnother) {
  const WindowDC screen(nullptr);
  BackBuffer back;
  const HDC first = back.get(screen.get(), 300, 200);
  ASSERT_NE(first, nullptr);
  const HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(first, OBJ_BITMAP));
  BITMAP info{};
  ASSERT_NE(GetObjectW(bitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 300);
  EXPECT_EQ(info.bmHeight, 200);
  EXPECT_EQ(back.get(screen.get(), 300, 200), first);
  EXPECT_EQ(GetCurrentObject(first, OBJ_BITMAP), bitmap);

  const HDC second = back.get(screen.get(), 320, 200);
  ASSERT_NE(GetObjectW(GetCurrentObject(second, OBJ_BITMAP), sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 320);
  EXPECT_EQ(GetObjectType(bitmap), 0u);  // the old bitmap is deleted

  const HBITMAP last = static_cast<HBITMAP>(GetCurrentObject(second, OBJ_BITMAP));
  back.release();
  EXPECT_EQ(GetObjectType(last), 0u);
  EXPECT_EQ(GetObjectType(second), 0u);
}

}  // namespace
