/*
 * Computes the popup's layout, hit tests and scrolling from a pickerGeometry alone. layout derives
 * the four bands, the columns and the row height from width, height and DPI; the other functions
 * read that layout and move the selection, both scroll offsets and the drawn limit, the movers
 * ending in settle so offsets stay in range and more results become drawable near the end.
 */
#include "picker/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Results made drawable at a time as the view nears the last drawn row.
constexpr int64_t kGrowth = 400;

int32_t i32(int64_t v) { return static_cast<int32_t>(v); }

int64_t gridHeight(const layoutT& L) { return L.grid.B - L.grid.T; }

}  // namespace

// Integer division truncates: S(18, 144) = 27, S(6, 120) = 7.
int64_t S(int64_t v, int64_t dpi) { return v * (dpi == 0 ? 96 : dpi) / 96; }

layoutT layout(const pickerGeometry& g) {
  const int64_t d = g.dpi;
  const int64_t m = S(18, d), t = m + S(26, d), gy = t + 2 * S(40, d) + S(10, d);
  layoutT L;
  L.title = {i32(m), i32(m), i32(g.w - m), i32(t)};
  L.search = {i32(m), i32(t + S(6, d)), i32(g.w - m), i32(t + S(40, d))};
  L.chips = {i32(m), i32(t + S(40, d) + S(10, d)), i32(g.w - m), i32(t + 2 * S(40, d))};
  L.grid = {i32(m), i32(gy), i32(g.w - m), i32(std::max(gy, g.h - m))};
  // At 96 DPI and width 1100: inner width 1064, cols = max(3, 1064/140) = 7, tileW = 152, rowH =
  // round(106.4) = 106.
  L.cols = std::max<int64_t>(3, (g.w - 2 * m) / S(140, d));
  L.tileW = std::max<int64_t>(1, (g.w - 2 * m) / L.cols);
  L.rowH = std::max<int64_t>(1, std::llround(static_cast<double>(L.tileW) * 0.7));
  return L;
}

rect editPlacement(const layoutT& L, int64_t dpi) {
  const rect& s = L.search;
  const int64_t x = s.L + S(10, dpi);
  const int64_t y = s.T + (s.B - s.T - S(22, dpi)) / 2;
  const int64_t width = s.R - s.L - S(20, dpi);
  return {i32(x), i32(y), i32(x + width), i32(y + S(22, dpi))};
}

int64_t drawable(const pickerGeometry& g) { return std::min(g.n, g.limit); }

rect tileRect(int64_t i, const layoutT& L, const pickerGeometry& g) {
  const int64_t col = i % L.cols, row = i / L.cols, inset = S(2, g.dpi);
  const int64_t top = L.grid.T + row * L.rowH - g.scroll;
  return {i32(L.grid.L + col * L.tileW + inset), i32(top + inset), i32(L.grid.L + (col + 1) * L.tileW - inset),
          i32(top + L.rowH - inset)};
}

int64_t firstVisible(const layoutT& L, const pickerGeometry& g) { return g.scroll / L.rowH * L.cols; }

int64_t tileAt(int64_t x, int64_t y, const layoutT& L, const pickerGeometry& g) {
  if (!L.grid.contains(x, y)) return -1;
  // The grid's leftover pixels right of the last column give col == cols: width 1000 leaves 964
  // inner, 6 columns of 160, so the last 4 pixels hit nothing.
  const int64_t col = (x - L.grid.L) / L.tileW, row = (y - L.grid.T + g.scroll) / L.rowH;
  if (col >= L.cols) return -1;
  const int64_t i = row * L.cols + col;
  return i < drawable(g) ? i : -1;
}

void chipPositions(pickerGeometry& g, const std::vector<int64_t>& labelWidths) {
  g.chipX.assign(labelWidths.size(), 0);
  g.chipW.assign(labelWidths.size(), 0);
  for (size_t k = 0; k < labelWidths.size(); ++k) {
    g.chipW[k] = labelWidths[k] + S(20, g.dpi);
    // Chips sit 6 pixels apart from x = 0: label widths 50 and 70 give widths 70 and 90 and starts
    // 0 and 76.
    if (k + 1 < labelWidths.size()) g.chipX[k + 1] = g.chipX[k] + g.chipW[k] + S(6, g.dpi);
  }
}

rect chipRect(size_t k, const layoutT& L, const pickerGeometry& g) {
  const int64_t left = L.chips.L + g.chipX[k] - g.chipScroll;
  return {i32(left), L.chips.T, i32(left + g.chipW[k]), L.chips.B};
}

int64_t chipAt(int64_t x, int64_t y, const layoutT& L, const pickerGeometry& g) {
  if (!L.chips.contains(x, y)) return -1;
  for (size_t k = 0; k < g.chipX.size(); ++k) {
    const int64_t left = L.chips.L + g.chipX[k] - g.chipScroll;
    if (left <= x && x < left + g.chipW[k]) return static_cast<int64_t>(k);
  }
  return -1;
}

bool inPanel(int64_t x, int64_t y, const pickerGeometry& g) {
  const int64_t rim = S(6, g.dpi);
  return rim <= x && x < g.w - rim && rim <= y && y < g.h - rim;
}

int64_t rowsShown(const layoutT& L, const pickerGeometry& g) { return (drawable(g) + L.cols - 1) / L.cols; }

void settle(const layoutT& L, pickerGeometry& g) {
  const int64_t gridH = gridHeight(L);
  // With limit 400, 7 columns, rowH 106 and a grid 500 high, 58 rows make 6148 pixels, so the
  // limit grows once scroll reaches 5436, within two rows of the end.
  if (g.n > g.limit && g.scroll + gridH >= rowsShown(L, g) * L.rowH - 2 * L.rowH)
    g.limit = std::min(g.n, g.limit + kGrowth);
  // Clamped after any growth, so the new rows are reachable; content shorter than the grid pins
  // scroll to 0.
  g.scroll = std::max<int64_t>(0, std::min(g.scroll, rowsShown(L, g) * L.rowH - gridH));
  int64_t maxChip = 0;
  if (!g.chipX.empty())
    maxChip = std::max<int64_t>(0, g.chipX.back() + g.chipW.back() - (L.chips.R - L.chips.L));
  g.chipScroll = std::max<int64_t>(0, std::min(g.chipScroll, maxChip));
}

void revealChip(pickerGeometry& g, size_t k) {
  if (k >= g.chipX.size()) return;
  const layoutT L = layout(g);
  const int64_t strip = L.chips.R - L.chips.L;
  if (g.chipX[k] + g.chipW[k] > g.chipScroll + strip) g.chipScroll = g.chipX[k] + g.chipW[k] - strip;
  if (g.chipX[k] < g.chipScroll) g.chipScroll = g.chipX[k];
  settle(L, g);
}

void moveSelection(pickerGeometry& g, int64_t delta) {
  if (g.n == 0) return;
  g.sel = std::max<int64_t>(0, std::min(g.sel + delta, g.n - 1));
  if (g.sel >= g.limit) g.limit = std::min(g.n, g.sel + kGrowth);
  const layoutT L = layout(g);
  const int64_t top = g.sel / L.cols * L.rowH;
  // Scrolls only as far as needed: a row above the view goes to the top, a row below to the
  // bottom.
  if (top < g.scroll)
    g.scroll = top;
  else if (g.scroll + gridHeight(L) < top + L.rowH)
    g.scroll = top + L.rowH - gridHeight(L);
  settle(L, g);
}

int64_t pageSize(const layoutT& L) { return L.cols * std::max<int64_t>(1, gridHeight(L) / L.rowH); }

void wheel(pickerGeometry& g, int64_t x, int64_t y, int64_t delta) {
  const layoutT L = layout(g);
  if (L.chips.contains(x, y))
    g.chipScroll -= S(80, g.dpi) * delta / 120;
  else
    g.scroll -= L.rowH * delta / 120;
  settle(L, g);
}

rect popupRect(const rect& work, int64_t dpi) {
  // Centred, at most 1100 by 700 scaled and 80 less than the work area; 1920 by 1040 at 96 DPI
  // gives 1100 by 700 at 410, 170 from the work area's corner.
  const int64_t width = std::min<int64_t>(S(1100, dpi), work.R - work.L - S(80, dpi));
  const int64_t height = std::min<int64_t>(S(700, dpi), work.B - work.T - S(80, dpi));
  const int64_t x = work.L + (work.R - work.L - width) / 2;
  const int64_t y = work.T + (work.B - work.T - height) / 2;
  return {i32(x), i32(y), i32(x + width), i32(y + height)};
}
