#include "desktop/toolkit.h"

#include <gtest/gtest.h>

#include "desktop/handles.h"

namespace {

TEST(Toolkit, CachesReturnTheSameHandle) {
  resetGDI();
  const HBRUSH b = brush(0x3fa9f5);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(brush(0x3fa9f5), b);
  EXPECT_NE(brush(0x123456), b);

  const HFONT f = font("Segoe UI", 14, true);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(font("Segoe UI", 14, true), f);
  EXPECT_NE(font("Segoe UI", 14, false), f);
  EXPECT_NE(font("Segoe UI", 15, true), f);
}

TEST(Toolkit, ResetDeletesEveryCachedObject) {
  resetGDI();
  const HBRUSH b = brush(0x102030);
  const HFONT f = font("Segoe UI", 12, false);
  resetGDI();
  // Deleted objects are no longer valid GDI objects.
  EXPECT_EQ(GetObjectType(b), 0u);
  EXPECT_EQ(GetObjectType(f), 0u);
}

TEST(Toolkit, TextWidth) {
  const MemoryDC dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  const HFONT f = font("Segoe UI", 16, false);
  EXPECT_EQ(textWidth(dc.get(), f, ""), 0);
  EXPECT_EQ(textWidth(dc.get(), f, std::string_view("a\0b", 3)), 0);
  EXPECT_GT(textWidth(dc.get(), f, "(^_^)"), textWidth(dc.get(), f, "^"));
}

TEST(Toolkit, FaceFontIsOneOfTheTwo) {
  resolveFaceFont();
  EXPECT_TRUE(faceFont() == "MS Gothic" || faceFont() == "Yu Gothic") << faceFont();
}

}  // namespace
