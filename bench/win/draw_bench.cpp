// draw_bench.exe: times the popup's draw of a full 1100 x 700 popup at 96 DPI
// into a memory DC, with the built-in catalogue, in two ways:
//   - the unfiltered view (600 drawable results) drawn again and again, as a
//     hover or a selection move repaints it;
//   - each self-test query's results in turn, ROUNDS times over, as a search
//     repaints the popup with tiles it did not show just before.
// Beside them, as the floor that Wine sets, the same tile texts drawn with plain
// DrawTextW calls in the tile font, one per visible tile. Prints medians in ms.
//   wine draw_bench.exe [RUNS] [ROUNDS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/builtin.h"
#include "cli/selftest.h"
#include "desktop/app_state.h"
#include "desktop/helpers.h"
#include "desktop/toolkit.h"
#include "picker/picker.h"

namespace {

double now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

double fastest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void search(std::string_view query) {
  picker.query = query;
  picker.results = app::index->FilterFav(query, "", app::favs, false, app::settings.BestMatchesFirst);
  picker.n = static_cast<int64_t>(picker.results.size());
  picker.limit = kFirstLimit;
  picker.sel = 0;
  picker.hover = -1;
  picker.scroll = 0;
  settle(layout(picker), picker);
}

// The floor: each visible tile's text drawn once with DrawTextW in its cell, in the
// tile font at S(22), nothing else.
void plainTexts(HDC dc) {
  const layoutT L = layout(picker);
  const HFONT f = font(faceFont(), 22, false);
  const HGDIOBJ old = SelectObject(dc, f);
  SetBkMode(dc, TRANSPARENT);
  for (int64_t i = firstVisible(L, picker); i < drawable(picker); ++i) {
    const rect r = tileRect(i, L, picker);
    if (r.T >= L.grid.B) break;
    const WideText w(app::index->Entries[picker.results[i]].T);
    RECT rc{r.L, r.T, r.R, r.B};
    DrawTextW(dc, w, -1, &rc, kCentredLine);
  }
  SelectObject(dc, old);
}

template <class F>
double timed(F&& f) {
  const double start = now();
  f();
  GdiFlush();
  return now() - start;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 200;
  const int rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 10;
  auto loaded = builtinIndex();
  if (!loaded) {
    std::fprintf(stderr, "catalogue: %s\n", loaded.error().message.c_str());
    return 1;
  }
  app::index = std::move(*loaded);

  picker.w = 1100;
  picker.h = 700;
  picker.dpi = 96;
  picker.measureChips();

  const HDC screen = GetDC(nullptr);
  const HDC mem = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 1100, 700);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ old = SelectObject(mem, bitmap);

  search("");
  picker.sel = 3;
  picker.hover = 9;
  picker.draw(mem);  // fills the font and brush caches, as the first paint does
  std::vector<double> again;
  for (int i = 0; i < runs; ++i) again.push_back(timed([&] { picker.draw(mem); }));
  std::printf("unfiltered view drawn again: median %.3f ms over %d runs\n", median(again), runs);

  std::printf("each query after the one before, over %d rounds, ms (median, fastest):\n  %-16s %17s %17s\n", rounds,
              "query", "draw", "DrawTextW");
  std::vector<std::vector<double>> draws(std::size(kSelftestQueries)), plains(draws.size());
  for (int r = 0; r < rounds; ++r) {
    for (size_t q = 0; q < draws.size(); ++q) {
      search(kSelftestQueries[q]);
      draws[q].push_back(timed([&] { picker.draw(mem); }));
    }
    for (size_t q = 0; q < draws.size(); ++q) {
      search(kSelftestQueries[q]);
      plains[q].push_back(timed([&] { plainTexts(mem); }));
    }
  }
  for (size_t q = 0; q < draws.size(); ++q)
    std::printf("  %-16s %8.3f %8.3f %8.3f %8.3f\n", ("\"" + std::string(kSelftestQueries[q]) + "\"").c_str(),
                median(draws[q]), fastest(draws[q]), median(plains[q]), fastest(plains[q]));

  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  return 0;
}
