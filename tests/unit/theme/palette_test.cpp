/*
 * Tests the colour helpers. These cover hex parsing of #rgb and #rrggbb with spaces around them,
 * the palette derived from an accent, the HSL darkening used for it, and the luminance and
 * contrast ratio of two colours. The expected palettes are exact values, so any change to the
 * derivation arithmetic shows here.
 */
#include "theme/palette.h"

#include <gtest/gtest.h>

TEST(ParseHex, AcceptsShortLongAndSpaced) {
  // Three digits double each one, so AbC gives aabbcc. Both the case and the # are free.
  EXPECT_EQ(parseHex(" #AbC ").value(), 0xaabbccu);
  EXPECT_EQ(parseHex("ABC").value(), 0xaabbccu);
  EXPECT_EQ(parseHex("ff6fae").value(), 0xff6faeu);
  // Whitespace around the value, the trailing newline included, is trimmed.
  EXPECT_EQ(parseHex("\xE3\x80\x80#000000\n").value(), 0u);
}

TEST(ParseHex, RejectsWithTheQuotedInput) {
  // Five digits, non-hex characters, a 0x or doubled # prefix, a sign and an empty string are all
  // rejected.
  for (const char* bad : {"", "#", "#ff6fa", "#gggggg", "0x12ab", "#12_456", "##ff6fae", "+12345", "#€"})
    EXPECT_FALSE(parseHex(bad).has_value()) << bad;
  EXPECT_EQ(parseHex("").error().message, R"("" is not a hex colour (use #rgb or #rrggbb))");
  // The message quotes the input untrimmed and writes its newline as an escaped \n.
  EXPECT_EQ(parseHex(" #3fa9\n").error().message, R"(" #3fa9\n" is not a hex colour (use #rgb or #rrggbb))");
}

TEST(DerivePalette, KnownAccents) {
  const struct {
    const char* accent;
    Palette want;
  } cases[] = {
      // The nine colours, then the roles that repeat them: selected text (Text),
      // tags and button faces (AccentDim).
      {"#ff6fae", {0xff6fae, 0x72314e, 0x180c11, 0x0d070a, 0xffe9f2, 0xff9fc9, 0x461f30, 0x2e1520, 0x2e1520, 0xffe9f2,
                   0x72314e, 0x72314e}},
      {"#3fa9f5", {0x3fa9f5, 0x1c4c6e, 0x0c1317, 0x070b0d, 0xe2f2fd, 0x80c6f8, 0x163143, 0x11212c, 0x10212c, 0xe2f2fd,
                   0x1c4c6e, 0x1c4c6e}},
      {"#000", {0x000000, 0x000000, 0x121212, 0x0a0a0a, 0xd8d8d8, 0x565656, 0x0e0e0e, 0x101010, 0x0d0d0d, 0xd8d8d8,
                0x000000, 0x000000}},
  };
  for (const auto& c : cases) EXPECT_EQ(derivePalette(c.accent).value(), c.want) << c.accent;

  // A white accent gives white text and secondary colours, with AccentDim at 0x727272.
  const Palette white = derivePalette("#fff").value();
  EXPECT_EQ(white.Text, 0xffffffu);
  EXPECT_EQ(white.Secondary, 0xffffffu);
  EXPECT_EQ(white.AccentDim, 0x727272u);
  // Panel and Bg ignore the lightness of a grey accent: black, mid grey and white all give
  // 0x121212 and 0x0a0a0a.
  for (const char* grey : {"#000", "#808080", "#fff"}) {
    EXPECT_EQ(derivePalette(grey)->Panel, 0x121212u);
    EXPECT_EQ(derivePalette(grey)->Bg, 0x0a0a0au);
  }
  EXPECT_FALSE(derivePalette("pink").has_value());
  // The current palette begins as the one for the default accent #ff6fae.
  EXPECT_EQ(currentPalette, derivePalette("#ff6fae").value());
}

TEST(HslDark, TiesFollowTheRedThenGreenRule) {
  EXPECT_EQ(hslDark(0xffff00, 0.5, 1.0), 0xffff00u);  // red and green tie: the red rule
  EXPECT_EQ(hslDark(0x00ffff, 0.5, 1.0), 0x00ffffu);  // green and blue tie: the green rule
  EXPECT_EQ(hslDark(0xff6fae, 0.07, 0.35), 0x180c11u);
}

TEST(Contrast, LuminanceAndRatio) {
  // Ratios run from 1 for equal colours to 21 for white on black, and argument order does not
  // matter.
  EXPECT_DOUBLE_EQ(contrast(0xffffff, 0x000000), 21.0);
  EXPECT_DOUBLE_EQ(contrast(0x123456, 0x123456), 1.0);
  EXPECT_DOUBLE_EQ(contrast(0xffe9f2, 0x180c11), contrast(0x180c11, 0xffe9f2));
  EXPECT_NEAR(luminance(0xffe9f2), 0.859486, 1e-6);
  EXPECT_NEAR(luminance(0x180c11), 0.004976, 1e-6);
  EXPECT_NEAR(contrast(0xffe9f2, 0x180c11), 16.5433, 1e-4);
  EXPECT_NEAR(contrast(0x565656, 0x121212), 2.55, 0.01);
}
