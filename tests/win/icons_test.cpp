#include "desktop/icons.h"

#include <gtest/gtest.h>

#include "desktop/assets.h"
#include "desktop/handles.h"
#include "desktop/png.h"

namespace {

constexpr Colour kBlue = 0x3fa9f5;

RgbaImage mask() {
  auto image = decodePng(tintMaskPng());
  EXPECT_TRUE(image.has_value());
  return image.value_or(RgbaImage{});
}

uint8_t maskAlpha(const RgbaImage& m, int x, int y) { return m.pixels[static_cast<size_t>((y * m.width + x) * 4 + 3)]; }

TEST(TintMask, IsA256PixelRgbaShape) {
  const RgbaImage m = mask();
  ASSERT_EQ(m.width, 256);
  ASSERT_EQ(m.height, 256);
  EXPECT_EQ(maskAlpha(m, 0, 0), 0);
  EXPECT_EQ(maskAlpha(m, 128, 140), 255);
  EXPECT_EQ(maskAlpha(m, 128, 250), 0);  // below the point
}

TEST(IconBGRA, RefusesSizesOutsideTheMask) {
  for (int n : {0, -1, 257}) {
    auto pixels = iconBGRA(n, kBlue);
    ASSERT_FALSE(pixels.has_value());
    EXPECT_EQ(pixels.error().message, "icon size " + std::to_string(n) + " unsupported");
  }
}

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
        const int x0 = x * 256 / n, x1 = (x + 1) * 256 / n, y0 = y * 256 / n, y1 = (y + 1) * 256 / n;
        ASSERT_TRUE(x1 - x0 == 256 / n || x1 - x0 == 256 / n + 1);
        ASSERT_EQ((*p)[static_cast<size_t>((y * n + x) * 4 + 3)], boxAverage(m, x0, x1, y0, y1)) << n;
      }
  }
}

// The icon's colour and mask as the system gives them back.
struct IconBits {
  int width = 0;
  bool hasColour = false;
};

IconBits inspect(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return {};
  const GdiBitmap colour(info.hbmColor), maskBits(info.hbmMask);
  BITMAP bm{};
  GetObjectW(maskBits.get(), sizeof(bm), &bm);
  return {bm.bmWidth, colour.get() != nullptr};
}

TEST(Icons, TintedIconIsMade) {
  for (int n : {16, 20, 32}) {
    const IconHandle icon(tintedIcon(n, kBlue));
    ASSERT_TRUE(icon) << n;
    const IconBits bits = inspect(icon.get());
    EXPECT_EQ(bits.width, n);
    EXPECT_TRUE(bits.hasColour);
  }
  EXPECT_EQ(tintedIcon(0, kBlue), nullptr);
}

TEST(Icons, FallbackIconLoadsAtEverySize) {
  for (int n : {16, 20, 24, 32, 48, 64, 128, 256}) {
    const IconHandle icon(loadIcon(n));
    ASSERT_TRUE(icon) << n;
    EXPECT_EQ(inspect(icon.get()).width, n) << n;
  }
}

TEST(Icons, TrayIconForIsTinted) {
  const IconHandle icon(trayIconFor(kBlue));
  ASSERT_TRUE(icon);
  EXPECT_EQ(inspect(icon.get()).width, GetSystemMetrics(SM_CXSMICON));
}

}  // namespace
