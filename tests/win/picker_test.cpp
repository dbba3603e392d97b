// The popup's drawing and state without its window: draw into a DIB and read
// the palette role of chosen pixels; chip labels and refiltering.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/msg_window.h"
#include "app/theme.h"
#include "desktop/app_state.h"
#include "desktop/contrast.h"
#include "desktop/handles.h"
#include "picker_fixture.h"
#include "support/temp_config.h"

namespace {

// A 32-bit top-down DIB selected into a memory DC, its pixels readable.
class Canvas {
 public:
  // The negative height makes the DIB top-down, so pixel (x, y) sits at bits_[y * w_ + x]. old_
  // keeps the DC's previous bitmap, and the destructor selects it back. That destructor body runs
  // before the members bitmap_ and dc_ are destroyed.
  Canvas(int w, int h) : w_(w), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
    old_ = SelectObject(dc_.get(), bitmap_.get());
  }
  ~Canvas() { SelectObject(dc_.get(), old_); }
  HDC dc() const { return dc_.get(); }
  // GdiFlush makes pending GDI drawing reach the DIB memory before the read. There is no bounds
  // check, so x and y must lie inside the canvas.
  Colour at(int x, int y) const {
    GdiFlush();
    return bits_[y * w_ + x] & 0xFFFFFF;  // BGRA in memory reads as 0xAARRGGBB
  }

 private:
  // Row stride in pixels; at() needs no height.
  int w_;
  MemoryDC dc_;
  GdiBitmap bitmap_;
  HGDIOBJ old_ = nullptr;
  // Set by CreateDIBSection to memory that belongs to bitmap_, so it is usable only while bitmap_
  // lives.
  uint32_t* bits_ = nullptr;
};

class PickerDraw : public ::testing::Test {
 protected:
  // Size and DPI are set before measureChips and refilter. The 144 DPI test re-measures the chips
  // after changing them, so chip geometry follows those values.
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
    // Painting happens in the constructor, so draw() hands back a finished canvas of the same size
    // that load gives the picker.
    Drawn() : Canvas(1100, 700) { picker.draw(dc()); }
  };
  // A braced prvalue is built straight in the caller's variable, so the canvas and its GDI handles
  // are never copied or moved.
  static Drawn draw() { return {}; }
  // A reference, so every check reads whatever currentPalette holds at that moment, not a copy
  // taken when the fixture was made.
  const Palette& pal = currentPalette;
};

// The chip labels show 30 alpha entries, then 15 beta entries starting at entry 30, then 15 gamma
// entries. Category 1 therefore yields 15 results with 30 first. Refilter resets the selection,
// scroll, hover and limit whatever they held. Categories are 0 to 2, so 3 is past the last one.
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

// Chip 0 counts only the favourites found in the catalogue, so three names with one unknown give
// 2. The four chips are the favourites chip plus the three categories. Chip 1 starts at chip 0's
// width plus a 6 px gap.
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

// After refilter, tile 0 is selected, and hover = 1 marks tile 1. Tiles start at x 18 and are 152
// px apart. The grid starts at y 134 and is 548 px tall. Rows are 106 px high with seven tiles to
// a row, so 60 entries make 9 rows (954 px). The thumb is 548 × 548 / 954 rounded down, which is
// 314 px. Its last pixel is at 134 + 313.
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

// The favourites chip drawn active shows the accent frame and the selected fill at the same two
// pixels the inactive case reads. With zero results, no tiles and no scroll bar are drawn.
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

// 600 of 700 entries drawn, at seven to a row, gives 86 rows, or 9116 px. The thumb is 548 × 548 /
// 9116 rounded down, so 32 px, covering y 134 to 165. The largest scroll is 9116 − 548 = 8568.
// There the thumb top is 8568 × (548 − 32) / 8568 = 516, so the thumb ends exactly at the grid's
// bottom, 516 + 32 = 548.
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
    // r = 472 is the right edge of the third tile and t = 136. The box counted covers x 450 to 467
    // and y 138 to 157. Any pixel there that isn't panel colour counts as star ink.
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

// toggleFavAt takes a position in the results, not an entry number. The second call, at position 0
// in favourites-only mode, removes k50. Emptying the results that way resets sel and scroll even
// though the first toggle kept them.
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

// The favourites still change in memory when they can't be written. Position -1, and 60, one past
// the last of 60 results, are both ignored.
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

// Wine cannot switch high contrast on (SPI_SETHIGHCONTRAST fails there), so the
// query is switched here; the message, the palette and the drawing are real.
bool contrastOn() { return true; }

// A COLORREF is laid out as 0x00BBGGRR. The channels are rebuilt into the 0xRRGGBB order that
// Canvas::at returns.
Colour sysColour(int index) {
  const COLORREF c = GetSysColor(index);
  return static_cast<Colour>(GetRValue(c)) << 16 | static_cast<Colour>(GetGValue(c)) << 8 | GetBValue(c);
}

// Saves the canvas as a bitmap file beside the test, for a person to look at.
void saveBitmap(HDC dc, int w, int h, const char* name) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self);
  // Adding 1 to find_last_of keeps the folder with its trailing separator. The name is widened
  // byte by byte, so only ASCII names come through unchanged.
  path = path.substr(0, path.find_last_of(L"\\/") + 1) + std::wstring(name, name + std::strlen(name));
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  // This is the bitmap currently selected into the DC, which for a Canvas is its DIB.
  const HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  // The header has the same negative height as the canvas, so the rows come back top-down, and the
  // file stores them that way too.
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(h), pixels.data(), &info, DIB_RGB_COLORS);
  // The pixels start right after the two headers. A 32-bit BI_RGB image has no colour table.
  BITMAPFILEHEADER file{0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size() * 4);
  // If the file can't be opened, nothing is written and the test carries on.
  if (FILE* f = _wfopen(path.c_str(), L"wb")) {
    std::fwrite(&file, sizeof file, 1, f);
    std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, f);
    std::fwrite(pixels.data(), 4, pixels.size(), f);
    std::fclose(f);
  }
}

// This checks the system colours directly with GetSysColor, not through pal. ShowTags turns on the
// tags line that is read below. After the check at 96 DPI, it draws at 144 DPI. It then clears the
// query and sends a theme change to bring back the accent palette.
TEST_F(PickerDraw, HighContrastSwitchesLiveToSystemColours) {
  load(60);
  app::settings.ShowTags = true;
  app::messageActions = app::defaultMessageActions();
  // Dereferenced without a check, so the default accent must yield a palette. The copy is kept for
  // the comparison at the end.
  const Palette accent = *derivePalette(app::settings.Accent);
  currentPalette = accent;
  setHighContrastQuery(contrastOn);
  msgProc(nullptr, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  EXPECT_EQ(currentPalette, systemPalette());
  {
    const auto c = draw();
    struct Case {
      const char* where;
      int x, y;
      int colour;
    };
    const Case cases[] = {
        {"panel", 10, 10, COLOR_WINDOW},
        {"panel frame", 6, 300, COLOR_HOTLIGHT},
        {"search frame", 18, 50, COLOR_HOTLIGHT},
        {"selected tile frame", 20, 136, COLOR_HOTLIGHT},
        {"selected tile", 22, 138, COLOR_HIGHLIGHT},
        {"plain tile", 18 + 2 * 152 + 4, 138, COLOR_WINDOW},
        {"inactive chip frame", 18, 94, COLOR_HOTLIGHT},
    };
    for (const Case& k : cases) EXPECT_EQ(c.at(k.x, k.y), sysColour(k.colour)) << k.where;
    // The selected tile's face in highlight text, the tags line under it in grey text.
    int faceInk = 0, tagInk = 0;
    // The face region lies inside the selected tile 0. The tags region is in tile 1, which starts
    // at x 170, and sits lower, at y 220 to 235.
    for (int y = 140; y < 200; ++y)
      for (int x = 24; x < 165; ++x) faceInk += c.at(x, y) == sysColour(COLOR_HIGHLIGHTTEXT);
    for (int y = 220; y < 236; ++y)
      for (int x = 170 + 8; x < 170 + 145; ++x) tagInk += c.at(x, y) == sysColour(COLOR_GRAYTEXT);
    EXPECT_GT(faceInk, 10);
    EXPECT_GT(tagInk, 10);
    saveBitmap(c.dc(), 1100, 700, "picker-high-contrast-96.bmp");
  }
  {
    // 144 DPI is 1.5 times 96, and 1650 × 1050 is 1100 × 700 times the same 1.5. The chips are
    // measured again because their widths follow the DPI. (15, 15) is the panel point (10, 10)
    // scaled.
    picker.dpi = 144;
    picker.w = 1650;
    picker.h = 1050;
    picker.measureChips();
    Canvas big(1650, 1050);
    picker.draw(big.dc());
    EXPECT_EQ(big.at(15, 15), sysColour(COLOR_WINDOW));
    saveBitmap(big.dc(), 1650, 1050, "picker-high-contrast-144.bmp");
  }

  setHighContrastQuery(nullptr);
  // With the query cleared, the theme change is expected to fall back to the palette derived from
  // the accent.
  msgProc(nullptr, WM_THEMECHANGED, 0, 0);
  EXPECT_EQ(currentPalette, accent) << "off again: the accent's palette";
}

}  // namespace
