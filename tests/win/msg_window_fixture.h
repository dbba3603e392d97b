#pragma once

// The hidden message window as start-up makes it, with msgProc behind it and
// the program's own actions; a test replaces the actions it wants to watch.
#include <gtest/gtest.h>

#include "app/msg_window.h"
#include "desktop/app_state.h"
#include "desktop/helpers.h"

class MsgWindowFixture : public testing::Test {
 protected:
  void SetUp() override {
    app::hInstance = GetModuleHandleW(nullptr);
    registerClass(kMessageWindowClass, msgProc, nullptr, nullptr);
    app::msgHwnd = createWindow(0, kMessageWindowClass, "Tindrel", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);
    ASSERT_NE(app::msgHwnd, nullptr);
    app::messageActions = app::defaultMessageActions();
  }
  // A test may have destroyed the window itself. Its end must not post WM_QUIT
  // or touch the tray for the tests that follow.
  void TearDown() override {
    app::messageActions.ended = nullptr;
    if (IsWindow(app::msgHwnd)) DestroyWindow(app::msgHwnd);
    app::msgHwnd = nullptr;
    app::messageActions = app::defaultMessageActions();
  }
};
