/*
 * Checks the picker's layout arithmetic: layout turns the popup size and DPI into rectangles and a
 * tile grid, and the hit tests, scrolling, wheel and selection functions read that layout and
 * change fields of pickerGeometry in place. Figures at 96 DPI are the base, and 144 DPI scales
 * them by 1.5.
 */
#include "picker/geometry.h"

#include <gtest/gtest.h>

namespace {

// Sets only size, DPI and result count; every other field keeps its default.
pickerGeometry popup(int64_t w, int64_t h, int64_t dpi, int64_t n) {
  pickerGeometry g;
  g.w = w;
  g.h = h;
  g.dpi = dpi;
  g.n = n;
  return g;
}

}  // namespace

TEST(Layout, KnownSizes) {
  const layoutT a = layout(popup(1100, 700, 96, 0));
  // At 96 DPI the 18-pixel margin bounds every band, and the grid's 1064-pixel width splits into 7
  // tiles of 152.
  EXPECT_EQ(a.title, (rect{18, 18, 1082, 44}));
  EXPECT_EQ(a.search, (rect{18, 50, 1082, 84}));
  EXPECT_EQ(a.chips, (rect{18, 94, 1082, 124}));
  EXPECT_EQ(a.grid, (rect{18, 134, 1082, 682}));
  EXPECT_EQ(a.cols, 7);
  EXPECT_EQ(a.tileW, 152);
  EXPECT_EQ(a.rowH, 106);
  EXPECT_EQ(editPlacement(a, 96), (rect{28, 56, 28 + 1100 - 56, 78}));

  // At 144 DPI each figure is 1.5 times the 96 DPI one: margin 27, tile 228 from 1596 / 7, row
  // 160.
  const layoutT b = layout(popup(1650, 1050, 144, 0));
  EXPECT_EQ(b.title, (rect{27, 27, 1623, 66}));
  EXPECT_EQ(b.search, (rect{27, 75, 1623, 126}));
  EXPECT_EQ(b.chips, (rect{27, 141, 1623, 186}));
  EXPECT_EQ(b.grid, (rect{27, 201, 1623, 1023}));
  EXPECT_EQ(b.cols, 7);
  EXPECT_EQ(b.tileW, 228);
  EXPECT_EQ(b.rowH, 160);

  // Constants are scaled one at a time: at 100 DPI 2 x S(40) = 82, not S(80) = 83.
  EXPECT_EQ(layout(popup(1100, 700, 100, 0)).chips.B, 18 + 27 + 82);

  // A zero-sized popup still gets 3 columns and tiles and rows of at least 1 pixel.
  const layoutT empty = layout(popup(0, 0, 0, 0));
  EXPECT_EQ(empty.cols, 3);
  EXPECT_EQ(empty.tileW, 1);
  EXPECT_EQ(empty.rowH, 1);
  EXPECT_EQ(layout(popup(30, 30, 96, 0)).rowH, 1);  // narrower than the margins
}

TEST(Layout, RowHeightRoundsTheProduct) {
  // Each pair fixes the row height expected for a tile width, so 45 giving 31 and 145 giving 102
  // pin down how the product is rounded.
  const struct {
    int64_t tileW, rowH;
  } cases[] = {{5, 4}, {145, 102}, {45, 31}, {165, 115}, {152, 106}};
  for (const auto& c : cases) {
    // cols is 3 for these widths, so w = 3 x tileW + 36.
    EXPECT_EQ(layout(popup(3 * c.tileW + 36, 700, 96, 0)).rowH, c.rowH) << c.tileW;
  }
}

TEST(HitTests, TilesChipsAndPanel) {
  pickerGeometry g = popup(1100, 700, 96, 10);
  const layoutT L = layout(g);
  // Tile 8 is row 1, column 1 of 7 columns; hit testing counts the whole cell, while tileRect
  // gives it inset by 2 pixels on each side.
  EXPECT_EQ(tileAt(18, 134, L, g), 0);
  EXPECT_EQ(tileAt(18 + 152, 134 + 106, L, g), 8);
  EXPECT_EQ(tileAt(19, 134, L, g), 0);                    // the inset still counts
  EXPECT_EQ(tileAt(18 + 7 * 152, 140, L, g), -1);         // right of the last column
  EXPECT_EQ(tileAt(18 + 3 * 152, 134 + 106, L, g), -1);   // past the last result
  EXPECT_EQ(tileAt(18, 133, L, g), -1);
  EXPECT_EQ(tileRect(8, L, g), (rect{18 + 152 + 2, 134 + 106 + 2, 18 + 304 - 2, 134 + 212 - 2}));

  // Each chip is its text width plus 20, with a 6-pixel gap: 50 becomes 70 at x 0, and 70 becomes
  // 90 at 70 + 6 = 76; a chip's right edge and the strip's bottom at y 124 fall outside.
  chipPositions(g, {50, 70});
  EXPECT_EQ(g.chipX, (std::vector<int64_t>{0, 76}));
  EXPECT_EQ(g.chipW, (std::vector<int64_t>{70, 90}));
  EXPECT_EQ(chipAt(18, 100, L, g), 0);
  EXPECT_EQ(chipAt(18 + 70, 100, L, g), -1);  // the gap
  EXPECT_EQ(chipAt(18 + 76, 100, L, g), 1);
  EXPECT_EQ(chipAt(18 + 166, 100, L, g), -1);
  EXPECT_EQ(chipAt(18 + 76, 124, L, g), -1);

  // The panel is inset 6 pixels from the popup edges, so 5 is outside, and so are the right and
  // bottom edges 6 pixels from the far side.
  EXPECT_TRUE(inPanel(6, 6, g));
  EXPECT_FALSE(inPanel(1100 - 6, 10, g));
  EXPECT_FALSE(inPanel(10, 700 - 6, g));
  EXPECT_FALSE(inPanel(5, 10, g));
}

TEST(Scrolling, LimitGrowsNearTheEnd) {
  // With a limit of 600, 86 rows are laid out, 600 / 7 rounded up. 8356 is 86 × 106 − 548 − 2 ×
  // 106, two rows above the end of those rows, and there settle raises the limit to all 1000; the
  // final clamp is 143 rows × 106 − 548 = 14610.
  pickerGeometry g = popup(1100, 700, 96, 1000);
  const layoutT L = layout(g);
  EXPECT_EQ(rowsShown(L, g), 86);
  g.scroll = 8355;
  settle(L, g);
  EXPECT_EQ(g.limit, 600);
  g.scroll = 8356;
  settle(L, g);
  EXPECT_EQ(g.limit, 1000);
  g.scroll = 1 << 30;
  settle(L, g);
  EXPECT_EQ(g.scroll, 14610);  // 143 rows
}

TEST(Scrolling, ClampsAndWheelSteps) {
  pickerGeometry g = popup(1100, 700, 96, 0);
  // With no results settle pulls the scroll back to 0.
  g.scroll = 50;
  settle(layout(g), g);
  EXPECT_EQ(g.scroll, 0);

  g.n = 10;  // shorter than the grid
  wheel(g, 500, 400, -120);
  EXPECT_EQ(g.scroll, 0);

  // A -120 notch scrolls down one 106-pixel row and a quarter notch moves 26 pixels, so +30 then
  // -30 returns to 106.
  g.n = 700;
  wheel(g, 500, 400, -120);
  EXPECT_EQ(g.scroll, 106);
  wheel(g, 500, 400, 30);
  EXPECT_EQ(g.scroll, 80);
  wheel(g, 500, 400, -30);
  EXPECT_EQ(g.scroll, 106);
  wheel(g, 500, 10, -120);  // outside the grid still scrolls it
  EXPECT_EQ(g.scroll, 212);

  // Over the chip strip the wheel scrolls the chips instead, 80 pixels a notch, clamped to the
  // overflow 1272 − 1064 = 208; chips that fit reset it to 0.
  chipPositions(g, {400, 400, 400});  // 3 x 420 + 2 x 6 = 1272 wide in a 1064 strip
  wheel(g, 500, 100, -120);
  EXPECT_EQ(g.chipScroll, 80);
  wheel(g, 500, 100, -1200);
  EXPECT_EQ(g.chipScroll, 1272 - 1064);
  chipPositions(g, {10});
  wheel(g, 500, 100, -120);
  EXPECT_EQ(g.chipScroll, 0);

  // At 144 DPI the chip step scales to 120.
  pickerGeometry hi = popup(1650, 1050, 144, 1);
  chipPositions(hi, {2000});
  wheel(hi, 100, 150, -120);
  EXPECT_EQ(hi.chipScroll, 120);
}

TEST(Selection, MovesClampsAndScrolls) {
  pickerGeometry g = popup(1100, 700, 96, 0);
  moveSelection(g, 5);
  EXPECT_EQ(g.sel, 0);  // nothing to select

  g.n = 10;  // rows of 7: 0..6 and 7..9
  g.sel = 4;
  moveSelection(g, 7);
  EXPECT_EQ(g.sel, 9);  // the partial last row takes the last result
  moveSelection(g, -100);
  EXPECT_EQ(g.sel, 0);

  // Moving to 700 raises the limit past the selection and scrolls just far enough that row 100
  // ends at the bottom of the 548-pixel grid.
  g.n = 2000;
  moveSelection(g, 700);
  EXPECT_EQ(g.sel, 700);
  EXPECT_EQ(g.limit, 1100);
  EXPECT_EQ(g.scroll, 100 * 106 + 106 - 548);  // the selected row at the bottom
  moveSelection(g, -700);
  EXPECT_EQ(g.scroll, 0);
  // A page is 7 columns by the 5 whole rows of 106 that fit in 548 pixels.
  EXPECT_EQ(pageSize(layout(g)), 7 * 5);
}

TEST(PopupRect, CentresOnTheWorkArea) {
  // The popup, 1100 by 700 at 96 DPI and scaled with DPI, is centred, as (1920 − 1100) / 2 = 410;
  // on a work area too small it shrinks to leave 40 pixels on each side.
  EXPECT_EQ(popupRect({0, 0, 1920, 1040}, 96), (rect{410, 170, 1510, 870}));
  EXPECT_EQ(popupRect({0, 0, 2560, 1400}, 144), (rect{455, 175, 2105, 1225}));
  EXPECT_EQ(popupRect({1920, 0, 2920, 700}, 96), (rect{1960, 40, 2880, 660}));  // small monitor
}
