#include "desktop/icons.h"

#include <algorithm>
#include <cstring>

#include "desktop/assets.h"
#include "desktop/png.h"
#include "desktop/tray_events.h"

Result<std::vector<uint8_t>> iconBGRA(int n, Colour colour) {
  auto mask = decodePng(tintMaskPng());  // decoded anew each time: icons are rare
  if (!mask) return std::unexpected(mask.error());
  const int64_t W = mask->width, H = mask->height;
  if (n < 1 || n > W || n > H) return fail("icon size " + std::to_string(n) + " unsupported");

  std::vector<uint8_t> out(static_cast<size_t>(n) * static_cast<size_t>(n) * 4);
  for (int64_t y = 0; y < n; ++y) {
    const int64_t y0 = y * H / n, y1 = (y + 1) * H / n;
    for (int64_t x = 0; x < n; ++x) {
      const int64_t x0 = x * W / n, x1 = (x + 1) * W / n;
      int64_t sum = 0;
      for (int64_t r = y0; r < y1; ++r)
        for (int64_t c = x0; c < x1; ++c) sum += mask->pixels[static_cast<size_t>((r * W + c) * 4 + 3)];
      uint8_t* px = &out[static_cast<size_t>((y * n + x) * 4)];
      px[0] = colour & 0xFF;
      px[1] = colour >> 8 & 0xFF;
      px[2] = colour >> 16 & 0xFF;
      px[3] = static_cast<uint8_t>(sum / ((y1 - y0) * (x1 - x0)));
    }
  }
  return out;
}

GdiBitmap dib32(int n, const std::vector<uint8_t>& pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = n;
  info.bmiHeader.biHeight = -n;  // rows run top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (bitmap && bits) {
    const size_t size = n > 0 ? static_cast<size_t>(n) * static_cast<size_t>(n) * 4 : 0;
    std::copy_n(pixels.begin(), std::min(pixels.size(), size), static_cast<uint8_t*>(bits));
  }
  return bitmap;
}

IconHandle tintedIcon(int n, Colour colour) {
  auto pixels = iconBGRA(n, colour);
  if (!pixels) return {};
  const GdiBitmap colourBitmap(dib32(n, *pixels));
  const GdiBitmap maskBitmap(dib32(n, std::vector<uint8_t>(pixels->size(), 0)));  // all zero: alpha decides
  if (!colourBitmap || !maskBitmap) return {};
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmMask = maskBitmap.get();
  info.hbmColor = colourBitmap.get();
  return IconHandle(CreateIconIndirect(&info));  // the icon keeps its own copies of both bitmaps
}

namespace {

#pragma pack(push, 2)
// An icon file's directory entry, and the entry of the group directory that
// LookupIconIdFromDirectoryEx reads: the same fields up to the size, then a
// 2-byte image id instead of the 4-byte file offset.
struct FileIconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes, offset;
};
struct GroupIconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)
static_assert(sizeof(FileIconEntry) == 16 && sizeof(GroupIconEntry) == 14);

constexpr size_t kDirHeader = 6;  // reserved, type, count

}  // namespace

IconHandle loadIcon(int n) {
  const std::string_view file = fallbackIconFile();
  if (file.size() < kDirHeader) return {};
  WORD count = 0;
  std::memcpy(&count, file.data() + 4, sizeof(count));
  if (file.size() < kDirHeader + size_t{count} * sizeof(FileIconEntry)) return {};

  // The lookup expects a group directory, whose entries are two bytes shorter
  // than a file's: given the file itself it would misread every entry after the
  // first. So it gets a group directory whose ids number the file's images.
  std::vector<FileIconEntry> images(count);
  std::memcpy(images.data(), file.data() + kDirHeader, images.size() * sizeof(FileIconEntry));
  std::vector<BYTE> group(kDirHeader + images.size() * sizeof(GroupIconEntry));
  std::memcpy(group.data(), file.data(), kDirHeader);
  for (size_t i = 0; i < images.size(); ++i) {
    const FileIconEntry& f = images[i];
    const GroupIconEntry g{f.width, f.height, f.colours, f.reserved, f.planes, f.bitCount, f.bytes,
                           static_cast<WORD>(i + 1)};
    std::memcpy(group.data() + kDirHeader + i * sizeof(GroupIconEntry), &g, sizeof(g));
  }
  const int id = LookupIconIdFromDirectoryEx(group.data(), TRUE, n, n, LR_DEFAULTCOLOR);
  if (id < 1 || id > count) return {};
  const FileIconEntry& chosen = images[static_cast<size_t>(id - 1)];
  if (chosen.offset >= file.size() || chosen.bytes > file.size() - chosen.offset) return {};
  auto* bits = reinterpret_cast<BYTE*>(const_cast<char*>(file.data() + chosen.offset));
  return IconHandle(CreateIconFromResourceEx(bits, chosen.bytes, TRUE, 0x30000, n, n, LR_DEFAULTCOLOR));
}

IconHandle trayIconFor(Colour colour) {
  const int n = trayIconSize();
  if (IconHandle icon = tintedIcon(n, colour)) return icon;
  return loadIcon(n);  // the built-in pink, whatever the colour
}
