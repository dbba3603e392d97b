// The popup's drawing and state without its window: draw into a DIB and read
// the palette role of chosen pixels; chip labels and refiltering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/handles.h"
#include "picker_fixture.h"
#include "support/temp_config.h"

namespace {

// A 32-bit top-down DIB selected into a memory DC, its pixels readable.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
    old_ = SelectObject(dc_.get(), bitmap_.get());
  }
  ~Canvas() { SelectObject(dc_.get(), old_); }
  HDC dc() const { return dc_.get(); }
  Colour at(int x, int y) const {
    GdiFlush();
    return bits_[y * w_ + x] & 0xFFFFFF;  // BGRA in memory reads as 0xAARRGGBB
  }

 private:
  int w_;
  MemoryDC dc_;
  GdiBitmap bitmap_;
  HGDIOBJ old_ = nullptr;
  uint32_t* bits_ = nullptr;
};

class PickerDraw : public ::testing::Test {
 protected:
  void load(int entries) {
    loadPickerState(entries);
    picker.w = 1100;
    picker.h = 700;
    picker.dpi = 96;
    picker.measureChips();
    picker.refilter();
  }
  // Draws into a fresh canvas; the test reads its pixels.
  struct Drawn : Canvas {
    Drawn() : Canvas(1100, 700) { picker.draw(dc()); }
  };
  static Drawn draw() { return {}; }
  const Palette& pal = currentPalette;
};

TEST_F(PickerDraw, RefilterKeepsCountAndResetsTheView) {
  load(60);
  EXPECT_EQ(picker.n, 60);
  EXPECT_EQ(picker.results.size(), 60u);
  picker.cat = 1;  // "beta"
  picker.sel = 5;
  picker.scroll = 40;
  picker.limit = 1000;
  picker.refilter();
  EXPECT_EQ(picker.n, 15);
  EXPECT_EQ(picker.results.front(), 30);
  EXPECT_EQ(picker.sel, 0);
  EXPECT_EQ(picker.scroll, 0);
  EXPECT_EQ(picker.limit, 600);
  EXPECT_EQ(picker.hover, -1);
  picker.cat = 3;  // past the last category: all of them
  picker.refilter();
  EXPECT_EQ(picker.cat, -1);
  EXPECT_EQ(picker.n, 60);
}

TEST_F(PickerDraw, ChipLabels) {
  load(60);
  app::setFavorites({"k3", "not in the catalogue", "k7"});
  EXPECT_EQ(picker.chipLabel(0), "\u2605 favorites  2");
  EXPECT_EQ(picker.chipLabel(1), "alpha 30");
  EXPECT_EQ(picker.chipLabel(3), "gamma 15");
  picker.measureChips();
  ASSERT_EQ(picker.chipX.size(), 4u);
  EXPECT_EQ(picker.chipX[1], picker.chipW[0] + 6);
}

TEST_F(PickerDraw, PaletteRolesAt96Dpi) {
  load(60);
  picker.hover = 1;
  const auto c = draw();
  struct Case {
    const char* where;
    int x, y;
    Colour want;
  };
  const Case cases[] = {
      {"rim", 2, 2, pal.Bg},
      {"panel frame", 6, 300, pal.AccentDim},
      {"panel", 10, 10, pal.Panel},
      {"search frame", 18, 50, pal.Accent},
      {"search frame bottom", 500, 83, pal.Accent},
      {"inside the search frame", 20, 52, pal.Bg},
      {"selected tile frame", 20, 136, pal.Accent},
      {"selected tile", 22, 138, pal.Selected},
      {"hovered tile", 18 + 152 + 4, 138, pal.Hover},
      {"plain tile", 18 + 2 * 152 + 4, 138, pal.Panel},
      {"inactive chip frame", 18, 94, pal.AccentDim},
      {"inactive chip", 19, 95, pal.Chip},
      {"scroll thumb, 314 px for 9 rows", 1088, 134 + 313, pal.AccentDim},
      {"below the thumb", 1088, 134 + 314, pal.Panel},
  };
  for (const Case& k : cases) EXPECT_EQ(c.at(k.x, k.y), k.want) << k.where;
}

TEST_F(PickerDraw, ActiveChipsAndNoMatches) {
  load(60);
  picker.favOnly = true;  // no favourites: nothing matches
  picker.refilter();
  const auto c = draw();
  EXPECT_EQ(c.at(18, 94), pal.Accent);
  EXPECT_EQ(c.at(19, 95), pal.Selected);
  EXPECT_EQ(c.at(22, 138), pal.Panel) << "no tiles";
  EXPECT_EQ(c.at(1088, 140), pal.Panel) << "no scroll bar";
}

TEST_F(PickerDraw, ScrollThumbFollowsTheScroll) {
  load(700);  // 600 drawable: 86 rows of 106 px over a 548 px grid
  const auto top = draw();
  EXPECT_EQ(top.at(1087, 134), pal.AccentDim);
  EXPECT_EQ(top.at(1090, 165), pal.AccentDim);
  EXPECT_EQ(top.at(1091, 140), pal.Panel);
  EXPECT_EQ(top.at(1088, 166), pal.Panel);

  picker.scroll = 8568;  // the largest before the limit grows
  const auto end = draw();
  EXPECT_EQ(end.at(1088, 134 + 516), pal.AccentDim);
  EXPECT_EQ(end.at(1088, 134 + 516 + 31), pal.AccentDim);
  EXPECT_EQ(end.at(1088, 134 + 515), pal.Panel);
}

TEST_F(PickerDraw, FavouritesCarryAStar) {
  load(60);
  // Tile 2's top right corner, where the star goes; the tile is neither selected nor hovered.
  auto starPixels = [&] {
    const auto c = draw();
    const int r = 18 + 3 * 152 - 2, t = 134 + 2;
    int count = 0;
    for (int y = t + 2; y < t + 22; ++y)
      for (int x = r - 22; x < r - 4; ++x) count += c.at(x, y) != pal.Panel;
    return count;
  };
  EXPECT_EQ(starPixels(), 0);
  app::setFavorites({"k5", "k6"});  // pinned first: tile 2 is k0
  picker.refilter();
  EXPECT_EQ(starPixels(), 0);
  app::setFavorites({"k5", "k6", "k7"});  // tile 2 is k7
  picker.refilter();
  EXPECT_GT(starPixels(), 0);
}

TEST_F(PickerDraw, FavouriteToggleKeepsTheView) {
  const TempConfig config;
  load(700);
  picker.scroll = 1000;
  picker.sel = 50;
  picker.toggleFavAt(50);
  EXPECT_EQ(app::favs, Favorites{"k50"});
  EXPECT_EQ(config.read("favorites.json"), R"(["k50"])");
  EXPECT_EQ(picker.results.front(), 50) << "pinned first";
  EXPECT_EQ(picker.scroll, 1000);
  EXPECT_EQ(picker.sel, 50);
  EXPECT_EQ(picker.chipLabel(0), "\u2605 favorites  1");

  picker.favOnly = true;
  picker.refilter();
  ASSERT_EQ(picker.n, 1);
  picker.toggleFavAt(0);  // the last favourite goes, and with it every result
  EXPECT_EQ(config.read("favorites.json"), "[]");
  EXPECT_EQ(picker.n, 0);
  EXPECT_EQ(picker.sel, 0);
  EXPECT_EQ(picker.scroll, 0);
}

TEST_F(PickerDraw, FavouriteToggleWithoutConfigFolderStaysInMemory) {
  TempConfig config;
  config.makeUnavailable();
  load(60);
  picker.toggleFavAt(3);
  EXPECT_EQ(app::favs, Favorites{"k3"});
  picker.toggleFavAt(-1);
  picker.toggleFavAt(60);
  EXPECT_EQ(app::favs, Favorites{"k3"}) << "positions outside the results change nothing";
}

}  // namespace
