// The tray icon's callback decoded in both forms the shell may use, and the
// icon's size for a DPI with and without the system function.
#include "desktop/tray_events.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kId = 1;

TEST(TrayAction, EachCallbackInEachForm) {
  const struct {
    UINT version;
    UINT event;
    TrayAction action;
  } rows[] = {
      // Form 4: the keyboard's menu and Enter/Space; the mouse as before, once.
      {NOTIFYICON_VERSION_4, WM_CONTEXTMENU, TrayAction::Menu},
      {NOTIFYICON_VERSION_4, NIN_KEYSELECT, TrayAction::ShowPicker},
      {NOTIFYICON_VERSION_4, WM_LBUTTONUP, TrayAction::TogglePicker},
      {NOTIFYICON_VERSION_4, NIN_SELECT, TrayAction::None},
      {NOTIFYICON_VERSION_4, WM_RBUTTONUP, TrayAction::None},
      {NOTIFYICON_VERSION_4, WM_MOUSEMOVE, TrayAction::None},
      {NOTIFYICON_VERSION_4, NIN_POPUPOPEN, TrayAction::None},
      // Form 0, when the shell refused form 4: lParam is the mouse message.
      {0, WM_RBUTTONUP, TrayAction::Menu},
      {0, WM_CONTEXTMENU, TrayAction::Menu},
      {0, WM_LBUTTONUP, TrayAction::TogglePicker},
      {0, WM_LBUTTONDOWN, TrayAction::None},
      {0, WM_MOUSEMOVE, TrayAction::None},
  };
  for (const auto& row : rows) {
    // Form 4 puts the icon id in the high word; form 0 has nothing there.
    const LPARAM lParam = row.version ? MAKELPARAM(row.event, kId) : row.event;
    EXPECT_EQ(trayAction(row.version, lParam), row.action) << "version " << row.version << " event " << row.event;
  }
}

TEST(TrayMenuPoint, Form4UsesTheAnchorInWParam) {
  const POINT p = trayMenuPoint(NOTIFYICON_VERSION_4, MAKEWPARAM(static_cast<WORD>(-20), 1400));
  EXPECT_EQ(p.x, -20);  // signed: a taskbar on a monitor left of the primary one
  EXPECT_EQ(p.y, 1400);
}

int fallback16() { return 16; }
int forDpiSixth(int metric, UINT dpi) { return metric == SM_CXSMICON ? static_cast<int>(dpi) / 6 : 0; }
int forDpiFails(int, UINT) { return 0; }

TEST(TrayIconSize, FromTheTaskbarsDpiElseTheProcessMetric) {
  EXPECT_EQ(trayIconSizeWith(96, forDpiSixth, fallback16), 16);
  EXPECT_EQ(trayIconSizeWith(144, forDpiSixth, fallback16), 24);
  EXPECT_EQ(trayIconSizeWith(192, forDpiSixth, fallback16), 32);
  EXPECT_EQ(trayIconSizeWith(144, nullptr, fallback16), 16) << "no system function";
  EXPECT_EQ(trayIconSizeWith(144, forDpiFails, fallback16), 16) << "the function answered 0";
}

TEST(TrayIconSize, TheSystemFunctionWhereWindowsHasIt) {
  // Wine and Windows 10 have it; the answer for 144 DPI is 1.5 times 96's.
  const auto forDpi = sysapi::getSystemMetricsForDpi();
  ASSERT_NE(forDpi, nullptr);
  EXPECT_EQ(trayIconSizeWith(144, forDpi, fallback16) * 2, trayIconSizeWith(96, forDpi, fallback16) * 3);
}

}  // namespace
