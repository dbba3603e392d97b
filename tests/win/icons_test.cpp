/*
 * Checks the tinted icons: the 256-pixel PNG mask, and iconBGRA's downscale, which writes the
 * colour into every pixel and the mask's box-averaged alpha into the fourth byte. inspect reads an
 * HICON back through GetIconInfo and GetDIBits. That lets tintedIcon and trayIconFor be compared
 * byte for byte with iconBGRA. It also lets loadIcon be compared with the image of the same size
 * in the built-in icon file, which fileImage finds by walking the file's directory.
 */
#include "desktop/icons.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "desktop/assets.h"
#include "desktop/handles.h"
#include "desktop/png.h"

namespace {

// Written as 0xRRGGBB, so the blue, green, red bytes of a pixel come out 0xF5, 0xA9, 0x3F, as the
// colour test checks.
constexpr Colour kBlue = 0x3fa9f5;

// A failed decode records a test failure and returns an empty image.
RgbaImage mask() {
  auto image = decodePng(tintMaskPng());
  EXPECT_TRUE(image.has_value());
  return image.value_or(RgbaImage{});
}

// Four bytes per pixel with alpha last. For example, (128, 140) in the 256-wide mask is byte (140
// * 256 + 128) * 4 + 3 = 143875.
uint8_t maskAlpha(const RgbaImage& m, int x, int y) { return m.pixels[static_cast<size_t>((y * m.width + x) * 4 + 3)]; }

TEST(TintMask, IsA256PixelRgbaShape) {
  const RgbaImage m = mask();
  ASSERT_EQ(m.width, 256);
  ASSERT_EQ(m.height, 256);
  EXPECT_EQ(maskAlpha(m, 0, 0), 0);
  EXPECT_EQ(maskAlpha(m, 128, 140), 255);
  EXPECT_EQ(maskAlpha(m, 128, 250), 0);  // below the point
}

// Zero, negative, and one pixel larger than the 256-pixel mask are each refused, with the size in
// the message.
TEST(IconBGRA, RefusesSizesOutsideTheMask) {
  for (int n : {0, -1, 257}) {
    auto pixels = iconBGRA(n, kBlue);
    ASSERT_FALSE(pixels.has_value());
    EXPECT_EQ(pixels.error().message, "icon size " + std::to_string(n) + " unsupported");
  }
}

// Every pixel carries the full colour; only alpha varies. The four corners are transparent and the
// centre is opaque at every size.
TEST(IconBGRA, ColourBytesEverywhereAndTheShapeInAlpha) {
  for (int n : {16, 20, 24, 256}) {
    SCOPED_TRACE(n);
    auto pixels = iconBGRA(n, kBlue);
    ASSERT_TRUE(pixels.has_value());
    ASSERT_EQ(pixels->size(), static_cast<size_t>(n * n * 4));
    for (size_t i = 0; i < pixels->size(); i += 4) {
      ASSERT_EQ((*pixels)[i], 0xF5);
      ASSERT_EQ((*pixels)[i + 1], 0xA9);
      ASSERT_EQ((*pixels)[i + 2], 0x3F);
    }
    auto alpha = [&](int x, int y) { return (*pixels)[static_cast<size_t>((y * n + x) * 4 + 3)]; };
    for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}}) EXPECT_EQ(alpha(x, y), 0);
    EXPECT_EQ(alpha(n / 2, n / 2), 255);
  }
}

// The same box average, written out plainly from the decoded mask.
int boxAverage(const RgbaImage& m, int x0, int x1, int y0, int y1) {
  // The sum over the half-open box [x0, x1) × [y0, y1), divided by its area with integer division,
  // so the average truncates.
  int sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += maskAlpha(m, x, y);
  return sum / ((x1 - x0) * (y1 - y0));
}

TEST(IconBGRA, AveragesBoxesOfTheMask) {
  const RgbaImage m = mask();
  // n = 20: column bounds 0, 12, 25, 38, ... boxes of 12 or 13 pixels.
  const int bounds20[] = {0, 12, 25, 38, 51, 64, 76, 89, 102, 115, 128, 140, 153, 166, 179, 192, 204, 217, 230, 243, 256};
  auto p20 = iconBGRA(20, kBlue);
  ASSERT_TRUE(p20.has_value());
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ((*p20)[static_cast<size_t>((y * 20 + x) * 4 + 3)],
                boxAverage(m, bounds20[x], bounds20[x + 1], bounds20[y], bounds20[y + 1]))
          << x << "," << y;
  // n = 16: boxes of 16 x 16; n = 24: 10 or 11 a side; n = 256: the alpha itself.
  for (int n : {16, 24, 256}) {
    auto p = iconBGRA(n, kBlue);
    ASSERT_TRUE(p.has_value());
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // For n = 24 the second column runs from 1 * 256 / 24 = 10 to 2 * 256 / 24 = 21, so it is
        // 11 wide. For n = 256 every box is one pixel.
        const int x0 = x * 256 / n, x1 = (x + 1) * 256 / n, y0 = y * 256 / n, y1 = (y + 1) * 256 / n;
        ASSERT_TRUE(x1 - x0 == 256 / n || x1 - x0 == 256 / n + 1);
        ASSERT_EQ((*p)[static_cast<size_t>((y * n + x) * 4 + 3)], boxAverage(m, x0, x1, y0, y1)) << n;
      }
  }
}

// The icon as the system gives it back: its size and its colour image's pixels,
// top-down, bytes blue, green, red, alpha.
struct IconImage {
  int width = 0;
  std::vector<uint8_t> bgra;
};

// GetIconInfo hands back new colour and mask bitmaps, which the caller must delete, so both are
// wrapped at once. The width is read from the mask. An icon without a colour bitmap yields its
// width with no pixels.
IconImage inspect(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return {};
  const GdiBitmap colour(info.hbmColor), maskBits(info.hbmMask);
  BITMAP bm{};
  GetObjectW(maskBits.get(), sizeof(bm), &bm);
  IconImage image{bm.bmWidth, {}};
  if (!colour) return image;
  BITMAPINFO bi{};
  // A negative height asks for rows top-down, at 32 bits per pixel. The height equals the width
  // because the icons tested are square.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), bm.bmWidth, -bm.bmWidth, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  image.bgra.resize(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmWidth) * 4);
  const WindowDC screen(nullptr);
  // GetDIBits returns the number of scan lines copied. A short copy empties the buffer, so the
  // comparison that follows fails instead of reading partial data.
  if (GetDIBits(screen.get(), colour.get(), 0, static_cast<UINT>(bm.bmWidth), image.bgra.data(), &bi,
                DIB_RGB_COLORS) != bm.bmWidth)
    image.bgra.clear();
  return image;
}

// Every fourth byte, starting at index 3.
std::vector<uint8_t> alphaOf(const std::vector<uint8_t>& fourBytesPerPixel) {
  std::vector<uint8_t> alpha;
  for (size_t i = 3; i < fourBytesPerPixel.size(); i += 4) alpha.push_back(fourBytesPerPixel[i]);
  return alpha;
}

// The image of the built-in icon file whose directory entry says n x n (0 for 256), decoded.
RgbaImage fileImage(int n) {
  const std::string_view file = fallbackIconFile();
  uint16_t count = 0;
  std::memcpy(&count, file.data() + 4, 2);
  for (size_t i = 0; i < count; ++i) {
    const char* entry = file.data() + 6 + 16 * i;
    uint32_t bytes = 0, offset = 0;
    std::memcpy(&bytes, entry + 8, 4);
    std::memcpy(&offset, entry + 12, 4);
    if (static_cast<uint8_t>(entry[0]) == (n & 0xFF)) return decodePng(file.substr(offset, bytes)).value_or(RgbaImage{});
  }
  return {};
}

// Size 0 is outside the mask, so no icon is made.
TEST(Icons, TintedIconIsTheMaskInTheColour) {
  for (int n : {16, 20, 32}) {
    SCOPED_TRACE(n);
    const IconHandle icon = tintedIcon(n, kBlue);
    ASSERT_TRUE(icon);
    const IconImage image = inspect(icon.get());
    EXPECT_EQ(image.width, n);
    EXPECT_EQ(image.bgra, iconBGRA(n, kBlue).value());
  }
  EXPECT_FALSE(tintedIcon(0, kBlue));
}

TEST(Icons, FallbackIconTakesTheFilesImageOfTheSize) {
  for (int n : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(n);
    const IconHandle icon = loadIcon(n);
    ASSERT_TRUE(icon);
    const IconImage image = inspect(icon.get());
    ASSERT_EQ(image.width, n);
    const RgbaImage want = fileImage(n);
    ASSERT_EQ(want.width, n) << "the file has an image of this size";
    // The shape tells the images apart: another size scaled to n would not match.
    EXPECT_EQ(alphaOf(image.bgra), alphaOf(want.pixels));
  }
  // Sizes the file lacks are made from one of its images.
  for (int n : {20, 40}) {
    const IconHandle icon = loadIcon(n);
    ASSERT_TRUE(icon) << n;
    EXPECT_EQ(inspect(icon.get()).width, n);
  }
}

// The tray icon takes the system's small-icon width. It is checked in two colours, so that a fixed
// colour would be caught.
TEST(Icons, TrayIconForIsTintedAtTheSmallIconSize) {
  const int n = GetSystemMetrics(SM_CXSMICON);
  for (const Colour colour : {kBlue, Colour{0x4ade80}}) {
    const IconHandle icon = trayIconFor(colour);
    ASSERT_TRUE(icon);
    const IconImage image = inspect(icon.get());
    EXPECT_EQ(image.width, n);
    EXPECT_EQ(image.bgra, iconBGRA(n, colour).value()) << std::hex << colour;
  }
}

}  // namespace
