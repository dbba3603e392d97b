// Drawing the popup: the whole client area off-screen on every paint, then one copy.
// The off-screen bitmap is kept while the popup shows.
#include <algorithm>
#include <string>

#include "base/unicode.h"
#include "desktop/app_state.h"
#include "desktop/handles.h"
#include "desktop/text_cache.h"
#include "desktop/timing.h"
#include "desktop/toolkit.h"
#include "picker/picker.h"
#include "picker/spoken.h"

namespace {

// One paint's view of the picker: its layout, the scale and the data it draws.
struct Painter {
  // The default initialisers below all read p, so p must stay declared first; they run in
  // declaration order whenever draw builds a Painter.
  const pickerT& p;
  HDC dc;
  layoutT L = layout(p);
  const Palette& pal = currentPalette;
  // Dereferences app::index unchecked; draw returns before building a Painter when there is no
  // index.
  const Index& idx = *app::index;
  // The number of result tiles drawn: grid loops i up to D and shows "No matches" when it is zero.
  int64_t D = drawable(p);

  // Every design size goes through S at the popup's DPI and is narrowed to int for the GDI calls.
  int s(int64_t v) const { return static_cast<int>(S(v, p.dpi)); }
  HFONT ui(int64_t size, bool bold = false) const { return font(kUiFace, s(size), bold); }
  void fill(const rect& r, Colour c) const { fillRect(dc, r.L, r.T, r.R, r.B, c); }
  void frame(const rect& r, Colour c) const { frameRect(dc, r.L, r.T, r.R, r.B, c); }
  void text(std::string_view t, const rect& r, Colour c, HFONT f, UINT format) const {
    drawText(dc, t, r.L, r.T, r.R, r.B, c, f, format);
  }


  // Fills the whole client area with Bg, then an inset panel 6 scaled units in from each edge,
  // framed in the dim accent.
  void background() const {
    fill({0, 0, static_cast<int32_t>(p.w), static_cast<int32_t>(p.h)}, pal.Bg);
    const int m6 = s(6);
    const rect panel{m6, m6, static_cast<int32_t>(p.w - m6), static_cast<int32_t>(p.h - m6)};
    fill(panel, pal.Panel);
    frame(panel, pal.AccentDim);
  }

  // The title and the status share L.title, one aligned left and the other right.
  void header() const {
    text("Tindrel", L.title, pal.Text, ui(18, true), kLeftLine);
    text(p.status(), L.title, pal.Secondary, ui(13), kRightLine);
    fill(L.search, pal.Bg);
    frame(L.search, pal.Accent);
  }

  void chips() const {
    // unclipped holds the DC's state from before the clip below, so the clip to the chip strip
    // ends with this method and does not cut the grid.
    const SavedDC unclipped(dc);
    IntersectClipRect(dc, L.chips.L, L.chips.T, L.chips.R, L.chips.B);
    // Capped both by chipX and by the chip count (fixed chips plus categories), so stale
    // measurements never index past Cats: with 2 fixed chips, 10 categories and 15 measured
    // positions, 12 chips draw.
    const size_t count = std::min(p.chipX.size(), idx.Cats.size() + p.firstCategoryChip());
    for (size_t k = 0; k < count; ++k) {
      const rect r = chipRect(k, L, p);
      // Relies on chips running left to right: the first one starting past the strip ends the
      // loop, and ones scrolled wholly off its left edge are skipped.
      if (r.L >= L.chips.R) break;
      if (r.R < L.chips.L) continue;
      const bool active = p.chipActive(k);
      fill(r, active ? pal.Selected : pal.Chip);
      frame(r, active ? pal.Accent : pal.AccentDim);
      // The fixed chips before the categories use the symbol face for their glyphs; category chips
      // use the UI face.
      const HFONT f = k < p.firstCategoryChip() ? font(kSymbolFace, s(13), false) : ui(13);
      text(p.chipLabel(k), r, active ? pal.SelectedText : pal.Secondary, f, kCentredLine);
    }
  }

  void tile(int64_t i) const {
    const rect r = tileRect(i, L, p);
    if (i == p.sel) {
      fill(r, pal.Selected);
      frame(r, pal.Accent);
    } else if (i == p.hover) {
      fill(r, pal.Hover);
    }
    const Entry& e = idx.Entries[p.results[i]];
    const bool tags = app::settings.ShowTags;
    // With tags on, the bottom 18 scaled units are kept for the tag line and the kaomoji centres
    // in what is left above.
    const int32_t tb = tags ? r.B - s(18) : r.B;

    // Texts too wide for the tile shrink in proportion, down to S(9).
    const int size = s(22);
    HFONT f = font(faceFont(), size, false);
    const int width = knownTextWidth(dc, f, e.T);
    const int avail = (r.R - r.L) - s(12);
    // width > avail with avail > 0 also makes width positive, so the division is defined; e.g.
    // size 22, avail 88, width 176 gives 22 * 88 / 176 = 11, while width 400 gives 4, raised to
    // the floor s(9).
    if (width > avail && avail > 0) f = font(faceFont(), std::max(s(9), size * avail / width), false);
    // The tile's own fill and frame, or the panel, lie under the text.
    Backdrop under{i == p.sel ? pal.Selected : i == p.hover ? pal.Hover : pal.Panel};
    if (i == p.sel) under = {pal.Selected, true, pal.Accent, r.B - r.T};
    drawTextKept(dc, e.T, r.L, r.T, r.R, tb, i == p.sel ? pal.SelectedText : pal.Text, f, kCentredLine, under);

    // The star in the top-right corner marks a favourite, looked up by the entry's text.
    if (app::favSet.contains(e.T))
      text("\u2605", {r.R - s(22), r.T + s(2), r.R - s(4), r.T + s(22)}, pal.Accent,
           font(kSymbolFace, s(14), false), kRightLine);

    if (tags) {
      std::string line(e.C);
      // The category first, then each tag, joined by a middle dot; too long a line ends in an
      // ellipsis.
      for (std::string_view g : e.G) (line += " \u00b7 ") += g;
      text(line, {r.L + s(6), tb - s(4), r.R - s(6), r.B - s(4)}, pal.Tags, ui(11), kCentredEllipsis);
    }
  }

  void grid() const {
    const SavedDC unclipped(dc);
    IntersectClipRect(dc, L.grid.L, L.grid.T, L.grid.R, L.grid.B);
    if (D == 0) {
      text("No matches", L.grid, pal.Secondary, ui(16), kCentredLine);
    } else {
      // A tile's top is its row times rowH, less the scroll: with 5 columns, rowH 100 and scroll
      // 250, tile 12 sits in row 2 at grid top - 50, partly shown; the first tile whose row starts
      // below the grid ends the loop.
      for (int64_t i = firstVisible(L, p); i < D; ++i) {
        const int64_t cellTop = L.grid.T + i / L.cols * L.rowH - p.scroll;
        if (cellTop >= L.grid.B) break;
        tile(i);
      }
    }
  }

  // A thumb only, in the panel's right margin.
  void scrollBar() const {
    // No thumb when every shown row fits; this early return also keeps content - gridH above zero
    // for the division below.
    const int64_t content = rowsShown(L, p) * L.rowH, gridH = L.grid.B - L.grid.T;
    if (gridH >= content) return;
    // The thumb's share of the track is the visible share of the content, at least 24 scaled
    // units: gridH 400 and content 1600 give 100, and scroll 600 places it at (400 - 100) * 600 /
    // 1200 = 150.
    const int64_t thumb = std::max<int64_t>(s(24), gridH * gridH / content);
    const int64_t offset = (gridH - thumb) * p.scroll / (content - gridH);
    fillRect(dc, L.grid.R + s(5), static_cast<int>(L.grid.T + offset), L.grid.R + s(9),
             static_cast<int>(L.grid.T + offset + thumb), pal.AccentDim);
  }
};

// For the benchmarks: where a paint's time goes, from its start.
struct PaintPhases {
  // start is taken when paint builds this; paint fills in the other marks as each phase ends.
  double start = timing::now(), prepared = 0, drawn = 0, copied = 0;
};

// For the benchmarks: the paint, its phases, and the search or show that it ends.
void recordPaint(const PaintPhases& t, const std::string& query) {
  // Flushes queued GDI work so the end time includes it.
  GdiFlush();
  const double at = timing::now();
  // A span is recorded only when end gives a non-negative time, so a paint with no search or show
  // pending adds no search or show record.
  const double search = timing::end(timing::kSearchSpan, at), show = timing::end(timing::kShowSpan, at);
  // Each record is labelled with the query in brackets, so the timings of different searches stay
  // apart.
  const std::string q = "[" + query + "]";
  timing::record("paint" + q, at - t.start);
  timing::record("paint.prepare" + q, t.prepared - t.start);
  timing::record("paint.draw" + q, t.drawn - t.prepared);
  timing::record("paint.copy" + q, t.copied - t.drawn);
  timing::record("paint.end" + q, at - t.copied);
  if (search >= 0) timing::record("search_to_painted" + q, search);
  if (show >= 0) {
    timing::record("hotkey_to_painted", show);
    timing::memory("memory.after_show");
  }
  timing::flush();
}

}  // namespace

std::string pickerT::status() const {
  // A query of only spaces does not count as a filter.
  const bool filtered = cat >= 0 || favOnly || recentOnly || !unicode::trimSpace(query).empty();
  // Without a catalogue the total is 0.
  return statusLine(filtered, n, drawable(*this), app::index ? static_cast<int64_t>(app::index->Entries.size()) : 0);
}

void pickerT::draw(HDC dc) {
  if (!app::index) return;
  const Painter painter{*this, dc};
  // Text is drawn without a background of its own, so it lies over the fills already painted.
  SetBkMode(dc, TRANSPARENT);
  painter.background();
  painter.header();
  painter.chips();
  painter.grid();
  painter.scrollBar();
}

void pickerT::paint() {
  PaintPhases t;
  {
    // The block closes the window DC before the benchmark records are written.
    const PaintDC window(hwnd);
    const int width = static_cast<int>(w), height = static_cast<int>(h);
    // The whole frame is drawn into the kept off-screen DC, sized to the client area, and then
    // copied in one BitBlt.
    const HDC mem = back.get(window.get(), width, height);
    t.prepared = timing::now();
    draw(mem);
    // Only when timing is on, the flush makes each phase's time include its queued GDI work.
    if (timing::enabled()) GdiFlush();
    t.drawn = timing::now();
    BitBlt(window.get(), 0, 0, width, height, mem, 0, 0, SRCCOPY);
    if (timing::enabled()) GdiFlush();
    t.copied = timing::now();
  }
  if (timing::enabled()) recordPaint(t, query);
}
