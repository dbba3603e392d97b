// msgProc's routing of the tray icon's callback in both forms, and of system
// changes, with the actions replaced by recorders.
#include "app/msg_window.h"

#include <gtest/gtest.h>

#include <string>

#include "desktop/app_state.h"
#include "desktop/tray.h"

namespace {

std::string ran;
POINT menuAt{};

class MessageWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ran.clear();
    app::messageActions = {
        .togglePicker = [] { ran += "toggle "; },
        .showPicker = [] { ran += "show "; },
        .trayMenu =
            [](POINT at) {
              ran += "menu ";
              menuAt = at;
            },
        .trayAdd =
            [] {
              ran += "add ";
              return true;
            },
        .paste = [] { ran += "paste "; },
        .ended = [] { ran += "ended "; },
        .settingsChanged = [] { ran += "settings "; },
    };
  }
  void TearDown() override {
    app::messageActions = app::defaultMessageActions();
    trayVersion = 0;
  }
  static std::string route(UINT version, UINT event, WPARAM wParam = 0) {
    ran.clear();
    trayVersion = version;
    const LPARAM lParam = version ? MAKELPARAM(event, kTrayIconId) : event;
    EXPECT_EQ(msgProc(nullptr, WM_TRAY, wParam, lParam), 0);
    return ran;
  }
};

TEST_F(MessageWindow, TrayCallbackInForm4) {
  EXPECT_EQ(route(NOTIFYICON_VERSION_4, WM_CONTEXTMENU, MAKEWPARAM(2500, 1420)), "menu ");
  EXPECT_EQ(menuAt.x, 2500);  // at the icon, where the keyboard or the mouse asked
  EXPECT_EQ(menuAt.y, 1420);
  EXPECT_EQ(route(NOTIFYICON_VERSION_4, NIN_KEYSELECT), "show ");
  EXPECT_EQ(route(NOTIFYICON_VERSION_4, WM_LBUTTONUP), "toggle ");
  EXPECT_EQ(route(NOTIFYICON_VERSION_4, NIN_SELECT), "");     // the same click again
  EXPECT_EQ(route(NOTIFYICON_VERSION_4, WM_RBUTTONUP), "");   // WM_CONTEXTMENU follows
  EXPECT_EQ(route(NOTIFYICON_VERSION_4, WM_MOUSEMOVE), "");
}

TEST_F(MessageWindow, TrayCallbackInTheFirstForm) {
  EXPECT_EQ(route(0, WM_RBUTTONUP), "menu ");
  EXPECT_EQ(route(0, WM_CONTEXTMENU), "menu ");
  EXPECT_EQ(route(0, WM_LBUTTONUP), "toggle ");
  EXPECT_EQ(route(0, WM_LBUTTONDBLCLK), "");
}

TEST_F(MessageWindow, SystemChangesRefreshTheLook) {
  for (UINT msg : {UINT{WM_SETTINGCHANGE}, UINT{WM_THEMECHANGED}, UINT{WM_DPICHANGED}}) {
    ran.clear();
    msgProc(nullptr, msg, SPI_SETHIGHCONTRAST, 0);
    EXPECT_EQ(ran, "settings ") << msg;
  }
}

}  // namespace
