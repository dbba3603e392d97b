// msgProc's routing: which of the program's actions each message reaches, and
// the messages that must reach none; the tray icon's callback in both forms, and
// system changes.
#include "app/msg_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/app_state.h"
#include "desktop/tray.h"
#include "msg_window_fixture.h"

namespace {

// Names of the actions that ran, in order. It is a global because the action lambdas capture
// nothing.
std::vector<std::string> reached;

// Each action only appends its name; trayAdd also reports success.
app::MessageActions recording() {
  return {
      .togglePicker = [] { reached.push_back("togglePicker"); },
      .showPicker = [] { reached.push_back("showPicker"); },
      .trayMenu = [](POINT) { reached.push_back("trayMenu"); },
      .trayAdd =
          [] {
            reached.push_back("trayAdd");
            return true;
          },
      .paste = [] { reached.push_back("paste"); },
      .ended = [] { reached.push_back("ended"); },
      .settingsChanged = [] { reached.push_back("settingsChanged"); },
  };
}

class MsgProc : public MsgWindowFixture {
 protected:
  // If the base SetUp failed fatally, msgHwnd may be null, so nothing more is set up.
  // RegisterWindowMessageW returns the same ID for the same name, so msgProc sees the value the
  // test sends.
  void SetUp() override {
    MsgWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    app::taskbarCreatedMsg = RegisterWindowMessageW(L"TaskbarCreated");
    app::messageActions = recording();
    reached.clear();
  }
};

// Each row must reach exactly its one action, or none at all. Tray rows carry the mouse event in
// lParam, and the row with WM_LBUTTONUP in the high word must reach nothing. Only kPasteTimerId
// among timers reaches paste.
TEST_F(MsgProc, RoutesEachMessageToItsActionOrToNone) {
  struct Case {
    const char* what;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    const char* action;  // nullptr: none
  };
  const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  const Case cases[] = {
      {"hotkey", WM_HOTKEY, kHotkeyId, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'K'), "togglePicker"},
      {"tray left click", WM_TRAY, kTrayIconId, WM_LBUTTONUP, "togglePicker"},
      {"tray right click", WM_TRAY, kTrayIconId, WM_RBUTTONUP, "trayMenu"},
      {"tray context menu key", WM_TRAY, kTrayIconId, WM_CONTEXTMENU, "trayMenu"},
      {"second instance", WM_SHOWPICKER, 0, 0, "showPicker"},
      {"paste timer", WM_TIMER, kPasteTimerId, 0, "paste"},
      {"taskbar re-created", taskbarCreated, 0, 0, "trayAdd"},
      {"tray mouse move", WM_TRAY, kTrayIconId, WM_MOUSEMOVE, nullptr},
      {"tray left press", WM_TRAY, kTrayIconId, WM_LBUTTONDOWN, nullptr},
      {"tray right press", WM_TRAY, kTrayIconId, WM_RBUTTONDOWN, nullptr},
      {"tray double click", WM_TRAY, kTrayIconId, WM_LBUTTONDBLCLK, nullptr},
      {"tray balloon click", WM_TRAY, kTrayIconId, NIN_BALLOONUSERCLICK, nullptr},
      {"tray, high word only", WM_TRAY, kTrayIconId, MAKELPARAM(0, WM_LBUTTONUP), nullptr},
      {"another timer", WM_TIMER, 77, 0, nullptr},
      {"the next private message", WM_APP + 3, 0, 0, nullptr},
      {"a command", WM_COMMAND, 1, 0, nullptr},
      {"null", WM_NULL, 0, 0, nullptr},
  };
  // Cleared for each row, so one row's action cannot count for the next.
  for (const Case& c : cases) {
    reached.clear();
    SendMessageW(app::msgHwnd, c.msg, c.wParam, c.lParam);
    EXPECT_EQ(reached, c.action ? std::vector<std::string>{c.action} : std::vector<std::string>{}) << c.what;
  }
}

// A taskbarCreatedMsg of 0 stands for "not registered yet". Message 0 is WM_NULL, so a plain
// equality test against 0 would wrongly pass it as the taskbar message.
TEST_F(MsgProc, TaskbarCreatedIsIgnoredUntilRegistered) {
  const UINT taskbarCreated = app::taskbarCreatedMsg;
  app::taskbarCreatedMsg = 0;
  SendMessageW(app::msgHwnd, taskbarCreated, 0, 0);
  SendMessageW(app::msgHwnd, 0, 0, 0);  // WM_NULL must not pass for the unregistered 0
  EXPECT_TRUE(reached.empty());
}

TEST_F(MsgProc, DestroyingTheWindowEndsTheProgram) {
  DestroyWindow(app::msgHwnd);
  EXPECT_EQ(reached, std::vector<std::string>{"ended"});
}

// With the real actions, the end posts WM_QUIT. PeekMessageW removes it, so it stays out of later
// tests' queues.
TEST_F(MsgProc, TheRealEndRemovesTheIconAndQuits) {
  app::messageActions = app::defaultMessageActions();
  DestroyWindow(app::msgHwnd);
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(m.wParam, 0u) << "exit code 0";
}

std::string ran;
POINT menuAt{};

// These tests call msgProc directly with a null window, so no window is created.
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
  // trayVersion is reset, since route changes it for every call.
  void TearDown() override {
    app::messageActions = app::defaultMessageActions();
    trayVersion = 0;
  }
  // With a nonzero version, the event goes in lParam's low word and the icon ID in its high word,
  // and wParam can carry a point. With version 0, lParam is the event alone. Returns the actions
  // that ran.
  static std::string route(UINT version, UINT event, WPARAM wParam = 0) {
    ran.clear();
    trayVersion = version;
    const LPARAM lParam = version ? MAKELPARAM(event, kTrayIconId) : event;
    EXPECT_EQ(msgProc(nullptr, WM_TRAY, wParam, lParam), 0);
    return ran;
  }
};

TEST_F(MessageWindow, TrayCallbackInForm4) {
  // MAKEWPARAM puts 2500 in the low word as x and 1420 in the high word as y, and the menu opens
  // at that point.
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
  // In this form, both a right-button release and WM_CONTEXTMENU open the menu.
  EXPECT_EQ(route(0, WM_RBUTTONUP), "menu ");
  EXPECT_EQ(route(0, WM_CONTEXTMENU), "menu ");
  EXPECT_EQ(route(0, WM_LBUTTONUP), "toggle ");
  EXPECT_EQ(route(0, WM_LBUTTONDBLCLK), "");
}

TEST_F(MessageWindow, SystemChangesRefreshTheLook) {
  // Each of the three system change messages runs settingsChanged once.
  for (UINT msg : {UINT{WM_SETTINGCHANGE}, UINT{WM_THEMECHANGED}, UINT{WM_DPICHANGED}}) {
    ran.clear();
    msgProc(nullptr, msg, SPI_SETHIGHCONTRAST, 0);
    EXPECT_EQ(ran, "settings ") << msg;
  }
}

}  // namespace
