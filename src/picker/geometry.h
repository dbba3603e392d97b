#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "catalogue/index.h"

// The popup's pixel geometry as pure functions: no window system involved.
// Lengths are given at 96 DPI and scaled one constant at a time.

struct rect {
  int32_t L = 0, T = 0, R = 0, B = 0;  // right and bottom exclusive
  bool contains(int64_t x, int64_t y) const { return L <= x && x < R && T <= y && y < B; }
  bool operator==(const rect&) const = default;
};

struct layoutT {
  rect title, search, chips, grid;
  int64_t cols = 3, tileW = 1, rowH = 1;
};

// The picker's fields that its geometry reads and moves.
struct pickerGeometry {
  int64_t w = 0, h = 0, dpi = 96;
  int64_t n = 0;  // length of the result list
  int64_t limit = kFirstLimit;
  int64_t sel = 0;
  int64_t scroll = 0;      // pixels the grid's content is moved up
  int64_t chipScroll = 0;  // pixels the chip strip is moved left
  std::vector<int64_t> chipX, chipW;
};

// v scaled from 96 DPI; a dpi of 0 counts as 96.
int64_t S(int64_t v, int64_t dpi);

layoutT layout(const pickerGeometry& g);
// The search edit control's place inside the search frame (R and B as x + width, y + height).
rect editPlacement(const layoutT& L, int64_t dpi);
// How many results are drawn, hit and scrolled to.
int64_t drawable(const pickerGeometry& g);
rect tileRect(int64_t i, const layoutT& L, const pickerGeometry& g);
// The first result position whose cell is visible.
int64_t firstVisible(const layoutT& L, const pickerGeometry& g);
// A result position, or -1.
int64_t tileAt(int64_t x, int64_t y, const layoutT& L, const pickerGeometry& g);
// From the measured label widths, one per chip.
void chipPositions(pickerGeometry& g, const std::vector<int64_t>& labelWidths);
// Chip k's span on screen, over the full height of the strip.
rect chipRect(size_t k, const layoutT& L, const pickerGeometry& g);
int64_t chipAt(int64_t x, int64_t y, const layoutT& L, const pickerGeometry& g);
bool inPanel(int64_t x, int64_t y, const pickerGeometry& g);
int64_t rowsShown(const layoutT& L, const pickerGeometry& g);
// Grows the limit near the end and clamps both scroll offsets.
void settle(const layoutT& L, pickerGeometry& g);
// Scrolls the chip strip just enough to show chip k whole (its start, when it is wider than the strip).
void revealChip(pickerGeometry& g, size_t k);
void moveSelection(pickerGeometry& g, int64_t delta);
int64_t pageSize(const layoutT& L);
// A wheel delta (120 per notch, positive away from the user) at a client point.
void wheel(pickerGeometry& g, int64_t x, int64_t y, int64_t delta);
// x, y, width and height (as R - L, B - T) of the popup on a monitor's work area.
rect popupRect(const rect& work, int64_t dpi);
