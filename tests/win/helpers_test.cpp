/*
 * Tests the UTF-8 to UTF-16 helpers and the window helpers. wstr and setW convert text, refusing
 * any with an embedded NUL, and setW cuts the text to fit a fixed array. registerClass and
 * createWindow take UTF-8 names, windowText reads a title back as UTF-8, and colorRef reorders an
 * RGB value.
 */
#include "desktop/helpers.h"

#include "desktop/app_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

TEST(Wstr, EmptyTextIsALoneNul) {
  const WideText w = wstr("");
  // Empty input still gives a valid pointer to a terminator, unlike the null that marks failure.
  ASSERT_NE(w.ptr(), nullptr);
  EXPECT_EQ(w.ptr()[0], L'\0');
  EXPECT_EQ(w.units(), 0u);
}

// A NUL inside the text cannot be passed on, so wstr gives a null pointer.
TEST(Wstr, EmbeddedNulGivesNull) { EXPECT_EQ(wstr("a\0b"s).ptr(), nullptr); }

TEST(Wstr, ConvertsToUtf16) {
  const WideText w = wstr("(╯°□°)╯ \xF0\x9F\x98\x80");  // U+1F600 takes two units
  EXPECT_EQ(std::wstring(w.ptr()), L"(\u256F\u00B0\u25A1\u00B0)\u256F \xD83D\xDE00");
}

// Fills a 64-unit array of 'x' units so that untouched units show.
std::vector<wchar_t> filled(std::string_view text, size_t n = 64) {
  std::vector<wchar_t> dest(n, L'x');
  setW(dest.data(), dest.size(), text);
  return dest;
}

TEST(SetW, CutsToTheArrayLess1UnitsAndANul) {
  struct Case {
    size_t textUnits;
    size_t storedUnits;
  };
  // setW keeps at most n-1 units plus a NUL, so a 64-unit array holds 63 'a's for any longer text.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{63, 63}, Case{64, 63}, Case{200, 63}}) {
    SCOPED_TRACE(c.textUnits);
    const std::vector<wchar_t> d = filled(std::string(c.textUnits, 'a'));
    EXPECT_EQ(std::count(d.begin(), d.begin() + c.storedUnits, L'a'), static_cast<long>(c.storedUnits));
    EXPECT_EQ(d[c.storedUnits], L'\0');
    // Units behind the terminator keep their previous content.
    for (size_t i = c.storedUnits + 1; i < d.size(); ++i) ASSERT_EQ(d[i], L'x') << i;
  }
}

TEST(SetW, TextWithNulCopiesNothing) {
  wchar_t dest[64] = {};
  // The array overload also refuses the text, and the zeroed array stays all zero.
  setW(dest, "abc\0def"s);
  EXPECT_TRUE(std::all_of(std::begin(dest), std::end(dest), [](wchar_t c) { return c == 0; }));
}

TEST(SetW, CutCanSplitASurrogatePair) {
  // 62 units, then U+1F600 as units 63 and 64: only its high half fits.
  const std::vector<wchar_t> d = filled(std::string(62, 'a') + "\xF0\x9F\x98\x80");
  // The cut counts UTF-16 units, not code points, so the stored text ends in a lone high
  // surrogate.
  EXPECT_EQ(d[61], L'a');
  EXPECT_EQ(d[62], static_cast<wchar_t>(0xD83D));
  EXPECT_EQ(d[63], L'\0');
}

TEST(Windows, RegisterCreateAndReadBackTheTitle) {
  app::hInstance = GetModuleHandleW(nullptr);
  // With both trailing arguments null, the class gets style 0 and no background brush, but still a
  // cursor.
  registerClass("TindrelHelpersTest", DefWindowProcW, nullptr, nullptr);
  WNDCLASSEXW wc{sizeof(wc)};
  ASSERT_TRUE(GetClassInfoExW(app::hInstance, L"TindrelHelpersTest", &wc));
  EXPECT_EQ(wc.lpfnWndProc, DefWindowProcW);
  EXPECT_EQ(wc.style, 0u);
  EXPECT_EQ(wc.hbrBackground, nullptr);
  EXPECT_NE(wc.hCursor, nullptr);

  const std::string title = "Tindrel (\xE2\x95\xAF\xC2\xB0\xE2\x96\xA1\xC2\xB0)\xE2\x95\xAF \xF0\x9F\x98\xBA";
  const HWND w = createWindow(0, "TindrelHelpersTest", title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  // The title makes the round trip through UTF-16, including a surrogate pair.
  EXPECT_EQ(windowText(w), title);
  SetWindowTextW(w, L"");
  EXPECT_EQ(windowText(w), "");
  DestroyWindow(w);
  EXPECT_EQ(windowText(nullptr), "");  // a window it cannot read
  // An unregistered class makes createWindow return null.
  EXPECT_EQ(createWindow(0, "TindrelNoSuchClass", "x", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr), nullptr);
}

// COLORREF puts blue in the high byte, so 0x3fa9f5 becomes 0x00f5a93f.
TEST(ColorRef, SwapsToWindowsOrder) { EXPECT_EQ(colorRef(0x3fa9f5), 0x00f5a93fu); }

}  // namespace
