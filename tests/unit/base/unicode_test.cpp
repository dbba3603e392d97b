#include "base/unicode.h"

#include <gtest/gtest.h>

#include "base/utf8.h"

TEST(Unicode, SimpleCaseMappingsAreOneToOne) {
  EXPECT_EQ(unicode::lower("ÀÉÎ ΣΑΣ ДОМ"), "àéî σασ дом");
  // İ maps to plain i under the simple mapping (no special casing).
  EXPECT_EQ(unicode::lower("İ"), "i");
  EXPECT_EQ(unicode::upper("ß ſ ı ǆ"), "ß S I Ǆ");
  EXPECT_EQ(unicode::lower("(╯°□°)╯ ＡＢ"), "(╯°□°)╯ ａｂ");
}

TEST(Unicode, LowerCaseFormsOfAnotherLengthGrowTheText) {
  // Ⱥ (two bytes) lower-cases to ⱥ (three), so the ASCII after it outgrows the space reserved.
  const std::string ascii(40, 'A');
  std::string want;
  for (int i = 0; i < 8; ++i) want += "ⱥ";
  EXPECT_EQ(unicode::lower("ȺȺȺȺȺȺȺȺ" + ascii), want + std::string(40, 'a'));
  std::string out;  // no room reserved at all
  unicode::appendLower(out, ascii);
  EXPECT_EQ(out, std::string(40, 'a'));
}

TEST(Unicode, InvalidBytesBecomeReplacementCharacters) {
  EXPECT_EQ(unicode::lower("A\xff" "B"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(unicode::lower("\xE2\x82" "A"), "\xEF\xBF\xBD\xEF\xBF\xBD" "a");
  EXPECT_EQ(unicode::lower("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // an encoded surrogate
  EXPECT_EQ(unicode::lower("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // overlong
}

TEST(Unicode, FoldingMatchesAcrossCases) {
  EXPECT_TRUE(unicode::equalFold("Show_Tags", "show_tags"));
  EXPECT_TRUE(unicode::equalFold("\xE2\x84\xAA", "k"));  // Kelvin sign
  EXPECT_TRUE(unicode::equalFold("ſ", "S"));
  EXPECT_FALSE(unicode::equalFold("show", "shows"));
}

TEST(Unicode, WhiteSpaceSplitsAndTrims) {
  const std::string spaces = "\t\n\v\f\r \xC2\x85\xC2\xA0\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x8A\xE2\x80\xA8\xE2\x80\xA9"
                             "\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80";
  EXPECT_EQ(unicode::splitSpace(spaces + "a" + spaces + "b c" + spaces),
            (std::vector<std::string_view>{"a", "b", "c"}));
  EXPECT_TRUE(unicode::splitSpace(spaces).empty());
  EXPECT_EQ(unicode::trimSpace(spaces + "x y" + spaces), "x y");
  // Zero-width space and word joiner are not white space.
  EXPECT_EQ(unicode::splitSpace("a\xE2\x80\x8B" "b").size(), 1u);
}

TEST(Utf8, Utf16RoundTripAndLoneSurrogates) {
  const std::string s = "a£€\xF0\x9F\x98\x80";
  EXPECT_EQ(utf8::toUtf16(s), u"a£€\U0001F600");
  EXPECT_EQ(utf8::fromUtf16(utf8::toUtf16(s)), s);
  EXPECT_EQ(utf8::fromUtf16(std::u16string{u'x', char16_t(0xD800), u'y'}), "x\xEF\xBF\xBDy");
}

// wchar_t has 16 bits on Windows and 32 here: the same texts either way.
TEST(Utf8, FromWide) {
  EXPECT_EQ(utf8::fromWide(L"a\u00a3\u20ac\U0001F600"), "a£€\xF0\x9F\x98\x80");
  EXPECT_EQ(utf8::fromWide(L""), "");
  EXPECT_EQ(utf8::fromWide(std::wstring_view(L"a\0b", 3)), std::string("a\0b", 3));
  std::wstring lone = L"x?y";
  lone[1] = static_cast<wchar_t>(0xDC00);
  EXPECT_EQ(utf8::fromWide(lone), "x\xEF\xBF\xBDy");
}
