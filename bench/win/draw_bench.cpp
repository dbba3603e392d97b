// draw_bench.exe: times the popup's draw of a full 1100 x 700 popup at 96 DPI,
// with the built-in catalogue unfiltered (600 drawable results), into a memory
// DC, and prints the median, the fastest and the slowest of the runs in ms.
//   wine draw_bench.exe [RUNS] [SCROLL]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "catalogue/builtin.h"
#include "desktop/app_state.h"
#include "picker/picker.h"
#include "desktop/toolkit.h"

namespace {

double now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 200;
  auto loaded = builtinIndex();
  if (!loaded) {
    std::fprintf(stderr, "catalogue: %s\n", loaded.error().message.c_str());
    return 1;
  }
  app::index = std::move(*loaded);
  resolveFaceFont();

  picker.w = 1100;
  picker.h = 700;
  picker.dpi = 96;
  picker.measureChips();
  picker.results = app::index->FilterFav("", "", app::favs, false);
  picker.n = static_cast<int64_t>(picker.results.size());
  picker.limit = 600;
  picker.sel = 3;
  picker.hover = 9;
  picker.scroll = argc > 2 ? _wtoi(argv[2]) : 0;
  settle(layout(picker), picker);

  const HDC screen = GetDC(nullptr);
  const HDC mem = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 1100, 700);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ old = SelectObject(mem, bitmap);

  picker.draw(mem);  // fills the font and brush caches, as the first paint does
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const double start = now();
    picker.draw(mem);
    GdiFlush();
    ms.push_back(now() - start);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("draw 1100x700 96dpi, %lld drawable of %lld results, scroll %lld: median %.3f ms, min %.3f ms, "
              "max %.3f ms over %d runs\n",
              static_cast<long long>(drawable(picker)), static_cast<long long>(picker.n),
              static_cast<long long>(picker.scroll), ms[ms.size() / 2], ms.front(), ms.back(), runs);

  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  return 0;
}
