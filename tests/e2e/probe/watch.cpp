// watch X Y W H MS: samples that rectangle of the screen every 2 ms for MS ms and
// prints a line for every change of its pixels, the first sample included:
// "MS_SINCE_START UNIX_TIME_MS HASH". A test counts repaints that way; the wall
// clock lets a script time them against the moment it sent a key.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

// pixel X Y: "#rrggbb" of that screen pixel, as the screen shows it now.
int showPixel(const Args& args) {
  if (args.size() != 2) return 2;
  const int x = std::atoi(args[0].c_str()), y = std::atoi(args[1].c_str());
  const WindowDC screen(nullptr);
  const MemoryDC mem(CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const GdiBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!screen || !mem || !bitmap || !bits) return 3;
  const SelectedObject selected(mem.get(), bitmap.get());
  BitBlt(mem.get(), 0, 0, 1, 1, screen.get(), x, y, SRCCOPY);
  GdiFlush();
  char text[16];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(*static_cast<const uint32_t*>(bits) & 0xffffff));
  say(text);
  return 0;
}

namespace {

// The screen's rectangle X Y W H (from the arguments) as 32-bit pixels, top row first.
bool grab(const Args& args, int& w, int& h, std::vector<uint32_t>& pixels) {
  if (args.size() < 4) return false;
  const int x = std::atoi(args[0].c_str()), y = std::atoi(args[1].c_str());
  w = std::atoi(args[2].c_str());
  h = std::atoi(args[3].c_str());
  if (w <= 0 || h <= 0) return false;
  const WindowDC screen(nullptr);
  const MemoryDC mem(CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const GdiBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!screen || !mem || !bitmap || !bits) return false;
  const SelectedObject selected(mem.get(), bitmap.get());
  BitBlt(mem.get(), 0, 0, w, h, screen.get(), x, y, SRCCOPY);
  GdiFlush();
  const auto* p = static_cast<const uint32_t*>(bits);
  pixels.assign(p, p + static_cast<size_t>(w) * h);
  for (uint32_t& v : pixels) v &= 0xffffff;
  return true;
}

}  // namespace

// hash X Y W H: a hash of that screen rectangle's pixels, to tell whether it changed.
int showHash(const Args& args) {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  if (args.size() != 4 || !grab(args, w, h, pixels)) return 2;
  char text[24];
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(
                    fnv1a(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4)));
  say(text);
  return 0;
}

// shot X Y W H FILE: that screen rectangle as a 24-bit BMP file (FILE a Unix path),
// far quicker than a screenshot of the whole screen through X.
int saveShot(const Args& args) {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  if (args.size() != 5 || !grab(args, w, h, pixels)) return 2;
  const size_t stride = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
  std::string data(54 + stride * h, '\0');
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) data[at + i] = static_cast<char>(v >> (8 * i));
  };
  data[0] = 'B';
  data[1] = 'M';
  put(2, static_cast<uint32_t>(data.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(w), 4);
  put(22, static_cast<uint32_t>(h), 4);  // positive: the bottom row first
  put(26, 1, 2);
  put(28, 24, 2);
  for (int row = 0; row < h; ++row) {
    const size_t at = 54 + stride * static_cast<size_t>(h - 1 - row);
    for (int col = 0; col < w; ++col) put(at + static_cast<size_t>(col) * 3, pixels[static_cast<size_t>(row) * w + col], 3);
  }
  const std::wstring path = L"Z:" + wide(args[4]);
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 3;
  DWORD written = 0;
  const bool ok = WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) && written == data.size();
  CloseHandle(file);
  return ok ? 0 : 3;
}
