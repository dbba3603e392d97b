// Timer-driven behaviour of the popup and the message window, driven by sending
// the messages the timers would send and by setting the recorded times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/msg_window.h"
#include "clipboard_support.h"
#include "desktop/app_state.h"
#include "desktop/clipboard.h"
#include "desktop/handles.h"
#include "desktop/helpers.h"
#include "picker_fixture.h"

namespace {

// The popup's window and a message window with the real msgProc whose paste
// action only counts.
class Timers : public testing::Test {
 protected:
  void SetUp() override {
    app::hInstance = GetModuleHandleW(nullptr);
    loadPickerState(60);
    registerClass(kMessageWindowClass, msgProc, nullptr, nullptr);
    app::msgHwnd = createWindow(0, kMessageWindowClass, "Tindrel", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);
    ASSERT_NE(app::msgHwnd, nullptr);
    pastes = 0;
    app::messageActions = app::defaultMessageActions();
    app::messageActions.paste = [] { ++pastes; };
    picker.create();
    ASSERT_NE(picker.hwnd, nullptr);
  }
  void TearDown() override {
    DestroyWindow(picker.hwnd);
    app::messageActions.ended = nullptr;  // no quit message for the test's thread
    DestroyWindow(app::msgHwnd);
    app::msgHwnd = nullptr;
    app::messageActions = app::defaultMessageActions();
    picker = pickerT{};
  }

  // Whether the timer was running; it is not afterwards.
  static bool timerWasSet(HWND window, UINT_PTR id) { return KillTimer(window, id) != 0; }
  static void typeInSearchBox(const wchar_t* text) { SetWindowTextW(picker.edit, text); }  // the box reports EN_CHANGE
  static void searchTimerFires() { SendMessageW(picker.hwnd, WM_TIMER, kSearchTimerId, 0); }
  static void pasteTimerFires() { SendMessageW(app::msgHwnd, WM_TIMER, kPasteTimerId, 0); }
  // Whatever timer messages are due: none may paste again.
  static void drainTimers() {
    MSG m;
    while (PeekMessageW(&m, app::msgHwnd, WM_TIMER, WM_TIMER, PM_REMOVE)) DispatchMessageW(&m);
  }

  static inline int pastes = 0;
};

TEST_F(Timers, TypingFiltersOnceWhenTheSearchTimerFires) {
  typeInSearchBox(L"k5");
  typeInSearchBox(L"k50");  // restarts the same timer
  EXPECT_EQ(picker.query, "") << "nothing filters while the user types";
  EXPECT_EQ(picker.n, 60);

  searchTimerFires();
  EXPECT_EQ(picker.query, "k50");
  EXPECT_EQ(picker.n, 1);
  EXPECT_FALSE(timerWasSet(picker.hwnd, kSearchTimerId)) << "the timer stops after its one filtering";
}

TEST_F(Timers, OnlyTheSearchBoxChangeStartsTheSearchTimer) {
  SendMessageW(picker.hwnd, WM_COMMAND, MAKEWPARAM(100, EN_CHANGE), reinterpret_cast<LPARAM>(picker.hwnd));
  EXPECT_FALSE(timerWasSet(picker.hwnd, kSearchTimerId)) << "EN_CHANGE of another window";
  SendMessageW(picker.hwnd, WM_COMMAND, MAKEWPARAM(100, EN_SETFOCUS), reinterpret_cast<LPARAM>(picker.edit));
  EXPECT_FALSE(timerWasSet(picker.hwnd, kSearchTimerId)) << "another notification of the box";
  SendMessageW(picker.hwnd, WM_COMMAND, MAKEWPARAM(100, EN_CHANGE), reinterpret_cast<LPARAM>(picker.edit));
  EXPECT_TRUE(timerWasSet(picker.hwnd, kSearchTimerId));
}

TEST_F(Timers, AnotherTimerDoesNotFilter) {
  SetWindowTextW(picker.edit, L"k7");
  SendMessageW(picker.hwnd, WM_TIMER, kSearchTimerId + 1, 0);
  EXPECT_EQ(picker.n, 60);
  EXPECT_TRUE(timerWasSet(picker.hwnd, kSearchTimerId)) << "the search timer still runs";
}

TEST_F(Timers, ToggleGuardAfterHiding) {
  struct Case {
    uint32_t hiddenAt, now;
    bool shows;
  };
  const Case cases[] = {
      {100000, 100000 + 299, false},
      {100000, 100000 + 300, false},
      {100000, 100000 + 301, true},
      {0xFFFFFF00u, 0xFFFFFF00u + 299, false},  // across the tick counter's wrap-around
      {0xFFFFFF00u, 0xFFFFFF00u + 301, true},
  };
  static uint32_t now = 0;
  picker.ticks = [] { return now; };
  for (const Case& c : cases) {
    now = c.hiddenAt;
    picker.show();
    picker.hide();
    ASSERT_EQ(picker.hiddenAt, c.hiddenAt);
    now = c.now;
    SendMessageW(app::msgHwnd, WM_HOTKEY, kHotkeyId, 0);
    EXPECT_EQ(IsWindowVisible(picker.hwnd) != 0, c.shows) << c.now - c.hiddenAt << " ms after hiding";
    picker.hide();
  }
}

TEST_F(Timers, ToggleHidesAVisiblePopupAtOnce) {
  static uint32_t now = 5000;
  picker.ticks = [] { return now; };
  picker.show();
  SendMessageW(app::msgHwnd, WM_HOTKEY, kHotkeyId, 0);
  EXPECT_FALSE(IsWindowVisible(picker.hwnd));
  EXPECT_EQ(picker.hiddenAt, 5000u);
}

TEST_F(Timers, OnePastePerPick) {
  app::settings.PasteAfterPick = true;
  picker.pick(0);
  pasteTimerFires();
  EXPECT_EQ(pastes, 1);
  EXPECT_FALSE(timerWasSet(app::msgHwnd, kPasteTimerId)) << "the timer stops at its first firing";
  drainTimers();
  EXPECT_EQ(pastes, 1);
}

TEST_F(Timers, TwoPicksBeforeThePasteGiveOnePaste) {
  app::settings.PasteAfterPick = true;
  picker.pick(0);
  picker.pick(1);
  pasteTimerFires();
  EXPECT_EQ(pastes, 1);
  EXPECT_FALSE(timerWasSet(app::msgHwnd, kPasteTimerId));
}

TEST_F(Timers, NoPasteWhenSwitchedOffOrOutsideTheResults) {
  app::settings.PasteAfterPick = false;
  picker.pick(0);
  EXPECT_FALSE(timerWasSet(app::msgHwnd, kPasteTimerId));
  app::settings.PasteAfterPick = true;
  picker.pick(-1);
  picker.pick(60);
  EXPECT_FALSE(timerWasSet(app::msgHwnd, kPasteTimerId));
  EXPECT_EQ(pastes, 0);
}

TEST_F(Timers, NoPasteAfterAFailedCopy) {
  app::settings.PasteAfterPick = true;
  {
    const ClipboardHolder holder;
    ASSERT_TRUE(holder.held());
    picker.pick(0);
  }
  EXPECT_FALSE(timerWasSet(app::msgHwnd, kPasteTimerId));
  drainTimers();
  EXPECT_EQ(pastes, 0);
}


// The restore comes by its timer on the message window, and only for a pick
// that pastes; a pick that only copies leaves its kaomoji as a normal copy.
TEST_F(Timers, TheRestoreTimerPutsTheClipboardBack) {
  app::settings.RestoreClipboard = true;
  for (const bool paste : {false, true}) {
    app::settings.PasteAfterPick = paste;
    ASSERT_TRUE(setClipboard("sentinel"));
    picker.pick(0);
    EXPECT_EQ(clipboardText(), "k0");
    EXPECT_EQ(IsClipboardFormatAvailable(RegisterClipboardFormatW(kPrivateFormatNames[1])) != 0, paste);
    clipboardPasted();  // as a sent paste does
    SendMessageW(app::msgHwnd, WM_TIMER, kRestoreTimerId, 0);
    EXPECT_EQ(clipboardText(), paste ? "sentinel" : "k0");
    drainTimers();
  }
}

}  // namespace
