/*
 * Tests the GDI helpers' brush and font caches, which return one handle per set of arguments until
 * resetGDI deletes them all. They also cover text measuring and drawing, which must leave the
 * caller's font selected in the DC, and the choice of tile face from the face name the system
 * reports. Most tests begin with resetGDI so that objects cached by earlier tests do not change
 * the results. After a reset a new font may get an old handle, so remembered widths must not carry
 * over.
 */
#include "desktop/toolkit.h"

#include <gtest/gtest.h>

#include "base/utf8.h"
#include "desktop/handles.h"

namespace {

TEST(Toolkit, CachesReturnTheSameHandle) {
  resetGDI();
  // Same colour gives the same handle; another colour gives another brush.
  const HBRUSH b = brush(0x3fa9f5);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(brush(0x3fa9f5), b);
  EXPECT_NE(brush(0x123456), b);

  // Face, size and the bool flag all take part in the cache key: changing either the size or the
  // flag yields a different font.
  const HFONT f = font(kUiFace, 14, true);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(font(kUiFace, 14, true), f);
  EXPECT_NE(font(kUiFace, 14, false), f);
  EXPECT_NE(font(kUiFace, 15, true), f);
}

TEST(Toolkit, ResetDeletesEveryCachedObject) {
  resetGDI();
  const HBRUSH b = brush(0x102030);
  const HFONT f = font(kUiFace, 12, false);
  resetGDI();
  // Deleted objects are no longer valid GDI objects.
  EXPECT_EQ(GetObjectType(b), 0u);
  EXPECT_EQ(GetObjectType(f), 0u);
}

// The font a DC has selected, as its face name.
std::wstring selectedFace(HDC dc) {
  // GetTextFaceW truncates a name longer than the 64-character buffer.
  wchar_t face[64] = {};
  GetTextFaceW(dc, 64, face);
  return face;
}

TEST(Toolkit, TextWidth) {
  const MemoryDC dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  const HFONT f = font(kUiFace, 16, false);
  EXPECT_EQ(textWidth(dc.get(), f, ""), 0);
  // A text holding an embedded NUL measures 0, not the width of "a".
  EXPECT_EQ(textWidth(dc.get(), f, std::string_view("a\0b", 3)), 0);
  EXPECT_GT(textWidth(dc.get(), f, "(^_^)"), textWidth(dc.get(), f, "^"));
}

TEST(Toolkit, KnownTextWidthIsMeasuredAgainForAFontMadeAfterAReset) {
  const MemoryDC dc(CreateCompatibleDC(nullptr));
  resetGDI();
  const HFONT small = font(kUiFace, 12, false);
  EXPECT_EQ(knownTextWidth(dc.get(), small, "(^_^)"), textWidth(dc.get(), small, "(^_^)"));
  EXPECT_EQ(knownTextWidth(dc.get(), small, "(^_^)"), textWidth(dc.get(), small, "(^_^)"));  // remembered
  // The reset deletes the font; a larger one may get its handle, and must not get its widths.
  resetGDI();
  const HFONT large = font(kUiFace, 40, false);
  EXPECT_EQ(knownTextWidth(dc.get(), large, "(^_^)"), textWidth(dc.get(), large, "(^_^)"));
  EXPECT_GT(knownTextWidth(dc.get(), large, "(^_^)"), 0);
  // Resetting again leaves no cached font from this test for the next one.
  resetGDI();
}

TEST(Toolkit, DrawingLeavesTheCallersFontSelected) {
  const MemoryDC dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  const GdiBitmap bitmap(CreateCompatibleBitmap(dc.get(), 40, 20));
  // The bitmap stays selected for the whole test, so the DC has a real surface to draw on.
  const SelectedObject canvas(dc.get(), bitmap.get());
  const HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_FONT);
  const std::wstring faceBefore = selectedFace(dc.get());
  const HFONT cached = font(kSymbolFace, 14, true);
  textWidth(dc.get(), cached, "(^_^)");
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), before) << "after textWidth";
  drawText(dc.get(), "(^_^)", 0, 0, 40, 20, 0xffffff, cached, kCentredLine);
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), before) << "after drawText";
  EXPECT_EQ(selectedFace(dc.get()), faceBefore);
  // A cache reset can then delete the font without the DC holding it.
  resetGDI();
  EXPECT_EQ(GetObjectType(cached), 0u);
}

TEST(Toolkit, TileFaceIsTheFirstFaceOnlyWhenTheSystemHasIt) {
  struct Case {
    std::string_view reported, chosen;
  };
  // The first face is chosen only on a case-insensitive exact match; a near name such as "MS
  // PGothic" and an empty report both fall back.
  for (const Case& c : {Case{"MS Gothic", kTileFace}, Case{"ms gothic", kTileFace}, Case{"MS PGothic", kTileFallbackFace},
                        Case{"Tahoma", kTileFallbackFace}, Case{"", kTileFallbackFace}})
    EXPECT_EQ(tileFaceFor(c.reported), c.chosen) << c.reported;
}

TEST(Toolkit, ResolvedFaceFollowsWhatTheSystemReports) {
  resetGDI();
  // resolveFaceFont runs after the reset and before faceFont is read, so the answer comes from the
  // font made here.
  resolveFaceFont();
  const MemoryDC dc(CreateCompatibleDC(nullptr));
  const SelectedObject probe(dc.get(), font(kTileFace, 22, false));
  wchar_t face[64] = {};
  GetTextFaceW(dc.get(), 64, face);
  const std::wstring_view got(face);
  EXPECT_EQ(faceFont(), tileFaceFor(utf8::fromWide(got)));
}

}  // namespace
