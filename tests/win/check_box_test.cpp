// The settings window's check boxes paint themselves at NM_CUSTOMDRAW, so that a
// theme (which ignores WM_CTLCOLORSTATIC) cannot draw their labels dark on the
// dark panel. Wine draws no theme by default, so the painting is driven here
// directly, on a real check box and a memory device context.
#include "settingsui/check_box.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/app_state.h"
#include "desktop/handles.h"
#include "desktop/helpers.h"
#include "desktop/toolkit.h"

namespace {

constexpr Colour kPanel = 0x2a1f33, kText = 0xf4eef8;
constexpr int kW = 300, kH = 24;

class CheckBoxPaint : public testing::Test {
 protected:
  void SetUp() override {
    app::hInstance = GetModuleHandleW(nullptr);
    parent = createWindow(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 100, nullptr, nullptr);
    box = createWindow(0, "BUTTON", "Show tags under faces", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, kW, kH,
                       parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(24)));
    ASSERT_NE(box, nullptr);
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font("Segoe UI", 14, false)), 0);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap = GdiBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(bitmap);
    pixels = static_cast<const uint32_t*>(bits);
  }
  void TearDown() override {
    if (IsWindow(parent)) DestroyWindow(parent);
  }

  LRESULT paint(DWORD stage, UINT itemState) {
    const SelectedObject selected(dc.get(), bitmap.get());
    NMCUSTOMDRAW draw{};
    draw.hdr = {box, 24, static_cast<UINT>(NM_CUSTOMDRAW)};
    draw.dwDrawStage = stage;
    draw.hdc = dc.get();
    draw.rc = {0, 0, kW, kH};
    draw.uItemState = itemState;
    const LRESULT result = paintCheckBox(draw, nullptr, kPanel, kText);
    GdiFlush();
    return result;
  }

  // Pixels within a few steps of the colour, in the columns [x0, x1).
  int closeTo(Colour c, int x0, int x1) const {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint32_t p = pixels[y * kW + x] & 0xFFFFFF;
        if (std::abs(int(p >> 16) - int(c >> 16)) < 24 && std::abs(int(p >> 8 & 0xFF) - int(c >> 8 & 0xFF)) < 24 &&
            std::abs(int(p & 0xFF) - int(c & 0xFF)) < 24)
          ++n;
      }
    return n;
  }

  HWND parent = nullptr, box = nullptr;
  MemoryDC dc{CreateCompatibleDC(nullptr)};
  GdiBitmap bitmap;
  const uint32_t* pixels = nullptr;
};

TEST_F(CheckBoxPaint, LabelInThePanelsTextColourOnThePanel) {
  SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(paint(CDDS_PREPAINT, 0), CDRF_SKIPDEFAULT);  // the control draws nothing over it
  const int label = GetSystemMetrics(SM_CXMENUCHECK) * 3 / 2;
  EXPECT_EQ(pixels[0] & 0xFFFFFF, kPanel);
  EXPECT_EQ(pixels[kH * kW - 1] & 0xFFFFFF, kPanel);
  EXPECT_GT(closeTo(kText, label, kW), 40) << "the label's strokes are in the text colour";
  EXPECT_EQ(closeTo(0x000000, label, kW), 0) << "no stroke in the default black";
  // The mark is drawn before the label: something other than the panel is there.
  EXPECT_LT(closeTo(kPanel, 0, label / 2), kH * (label / 2));
}

TEST_F(CheckBoxPaint, FocusRectangleOnlyWithTheFocus) {
  paint(CDDS_PREPAINT, 0);
  const int label = GetSystemMetrics(SM_CXMENUCHECK) * 3 / 2;
  const int without = closeTo(kPanel, label, kW);
  paint(CDDS_PREPAINT, CDIS_FOCUS);
  EXPECT_LT(closeTo(kPanel, label, kW), without) << "the dotted frame covers some of the panel";
}

TEST_F(CheckBoxPaint, OtherStagesLeftToTheControl) {
  for (DWORD stage : {DWORD{CDDS_POSTPAINT}, DWORD{CDDS_PREERASE}, DWORD{CDDS_ITEMPREPAINT}})
    EXPECT_EQ(paint(stage, 0), CDRF_DODEFAULT) << stage;
}

}  // namespace
