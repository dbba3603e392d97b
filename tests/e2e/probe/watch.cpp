// watch X Y W H MS: samples that rectangle of the screen every 2 ms for MS ms and
// prints a line for every change of its pixels, the first sample included:
// "MS_SINCE_START UNIX_TIME_MS HASH". A test counts repaints that way; the wall
// clock lets a script time them against the moment it sent a key.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "desktop/handles.h"
#include "probe.h"

namespace {

uint64_t fnv1a(const uint8_t* bytes, size_t n) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

// Milliseconds since 1970, as the shell's date +%s%3N gives them.
long long unixMs() {
  FILETIME ft;
  GetSystemTimePreciseAsFileTime(&ft);
  const unsigned long long t = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  return static_cast<long long>(t / 10000 - 11644473600000ull);
}

double nowMs() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

}  // namespace

int watchRegion(const Args& args) {
  if (args.size() != 5) return 2;
  const int x = std::atoi(args[0].c_str()), y = std::atoi(args[1].c_str());
  const int w = std::atoi(args[2].c_str()), h = std::atoi(args[3].c_str());
  const double duration = std::atof(args[4].c_str());
  if (w <= 0 || h <= 0 || duration <= 0) return 2;

  const WindowDC screen(nullptr);
  const MemoryDC mem(CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const GdiBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!screen || !mem || !bitmap || !bits) return 3;
  const SelectedObject selected(mem.get(), bitmap.get());

  const double start = nowMs();
  uint64_t last = 0;
  bool first = true;
  for (double t = 0; t < duration; t = nowMs() - start) {
    BitBlt(mem.get(), 0, 0, w, h, screen.get(), x, y, SRCCOPY);
    GdiFlush();
    const uint64_t hash = fnv1a(static_cast<const uint8_t*>(bits), static_cast<size_t>(w) * h * 4);
    if (first || hash != last) {
      char line[80];
      std::snprintf(line, sizeof line, "%.0f %lld %016llx", t, unixMs(), static_cast<unsigned long long>(hash));
      say(line);
    }
    first = false;
    last = hash;
    Sleep(2);
  }
  return 0;
}
