// The paste after a pick with real keys under Wine: the keys the test holds are
// pressed with SendInput, so GetAsyncKeyState sees them as the program would;
// the wait is driven by sending the timer messages and setting the recorded time.
#include "desktop/paste.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/msg_window.h"
#include "clipboard_support.h"
#include "desktop/app_state.h"
#include "desktop/clipboard.h"
#include "desktop/helpers.h"
#include "msg_window_fixture.h"
#include "picker/picker.h"

namespace {

void pump() {
  MSG m;
  for (int i = 0; i < 20; ++i) {  // typed keys arrive through the queue
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    Sleep(5);
  }
}

// A modifier by its scan code and extended flag too, as a keyboard sends it:
// Wine tells left from right by those.
void sendKey(WORD vk, DWORD flags) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  const bool extended = vk == VK_RCONTROL || vk == VK_RMENU || vk == VK_LWIN || vk == VK_RWIN;
  in.ki.dwFlags = flags | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
  SendInput(1, &in, sizeof in);
}
bool down(WORD vk) { return GetAsyncKeyState(vk) & 0x8000; }

// A top-level window with a menu bar and an edit control, in front and focused,
// that counts the menu bar's activations by keyboard.
LRESULT CALLBACK frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
int menuActivations = 0;
LRESULT CALLBACK frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
    ++menuActivations;
    return 0;  // the menu loop would wait for the user
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class Paste : public MsgWindowFixture {
 protected:
  void SetUp() override {
    MsgWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    registerClass("TindrelPasteTarget", frameProc, nullptr, nullptr);
    menu = CreateMenu();
    AppendMenuW(menu, MF_STRING, 1, L"&File");
    frame = CreateWindowExW(0, L"TindrelPasteTarget", L"target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                            nullptr, menu, nullptr, nullptr);
    edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 280, 60, frame, nullptr, nullptr, nullptr);
    SetForegroundWindow(frame);
    SetFocus(edit);
    ASSERT_EQ(GetForegroundWindow(), frame);
    picker.target = frame;
    ASSERT_TRUE(setClipboard("pasted"));
    menuActivations = 0;
    outcome.reset();
    pasteWait.finished = [](PasteOutcome o) { outcome = o; };
    pasteWait.ticks = [] { return now; };
    now = 1000;
  }
  void TearDown() override {
    for (const WORD vk : kModifierKeys)
      if (down(vk)) sendKey(vk, KEYEVENTF_KEYUP);
    pump();
    cancelPaste();
    pasteWait = PasteWait{};
    pasteWait.finished = pasteFinished;
    DestroyWindow(frame);
    MsgWindowFixture::TearDown();
    picker = pickerT{};
  }

  static void pasteTimerFires() { SendMessageW(app::msgHwnd, WM_TIMER, kPasteTimerId, 0); }
  static void pollTimerFiresAt(uint32_t t) {
    now = t;
    SendMessageW(app::msgHwnd, WM_TIMER, kPasteWaitTimerId, 0);
  }
  std::wstring typed() const {
    pump();
    wchar_t text[64] = {};
    GetWindowTextW(edit, text, 64);
    return text;
  }
  static void hold(WORD vk) {
    sendKey(vk, 0);
    pump();
    ASSERT_TRUE(down(vk)) << "the key is held for the program to see";
  }

  HMENU menu = nullptr;
  HWND frame = nullptr, edit = nullptr;
  static inline std::optional<PasteOutcome> outcome;
  static inline uint32_t now = 0;
};

TEST_F(Paste, NoModifierHeldPastesAtOnce) {
  pasteTimerFires();
  EXPECT_EQ(outcome, PasteOutcome::Sent);
  EXPECT_FALSE(pasteWait.waiting);
  EXPECT_EQ(typed(), L"pasted");
}

TEST_F(Paste, AHeldModifierDelaysThePasteUntilItIsReleased) {
  hold(VK_LSHIFT);
  pasteTimerFires();
  EXPECT_FALSE(outcome) << "nothing is sent while Shift is down";
  EXPECT_TRUE(pasteWait.waiting);
  pollTimerFiresAt(1000 + 200);
  EXPECT_FALSE(outcome);
  EXPECT_EQ(typed(), L"");

  sendKey(VK_LSHIFT, KEYEVENTF_KEYUP);
  pump();
  pollTimerFiresAt(1000 + 220);
  EXPECT_EQ(outcome, PasteOutcome::Sent);
  EXPECT_FALSE(KillTimer(app::msgHwnd, kPasteWaitTimerId)) << "the polling stops";
  EXPECT_EQ(typed(), L"pasted");
}

// Alt still held at the deadline is released, masked so that its release opens
// no menu bar, and Ctrl+V goes in plain: Ctrl+Alt+V would paste nothing here.
TEST_F(Paste, AltHeldPastTheDeadlineIsReleasedWithoutOpeningTheMenu) {
  hold(VK_LMENU);
  pasteTimerFires();
  pollTimerFiresAt(1000 + kModifierWaitMs - 1);
  EXPECT_FALSE(outcome);
  EXPECT_TRUE(down(VK_LMENU));

  pollTimerFiresAt(1000 + kModifierWaitMs);
  EXPECT_EQ(outcome, PasteOutcome::Sent);
  EXPECT_EQ(typed(), L"pasted");
  EXPECT_FALSE(down(VK_LMENU)) << "Alt was released";
  EXPECT_EQ(menuActivations, 0) << "the release did not open the menu bar";
}

TEST_F(Paste, WhenTheTargetLeavesTheFrontNoKeyIsSentOrReleased) {
  hold(VK_RCONTROL);
  pasteTimerFires();
  const HWND other = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 300, 200, 60, nullptr,
                                     nullptr, nullptr, nullptr);
  SetForegroundWindow(other);
  pollTimerFiresAt(1000 + kModifierWaitMs + 40);  // a late timer
  EXPECT_EQ(outcome, PasteOutcome::NotInFront);
  EXPECT_TRUE(down(VK_RCONTROL)) << "the user's key is left alone";
  EXPECT_EQ(typed(), L"");
  DestroyWindow(other);
}

TEST_F(Paste, ANewPickEndsTheWait) {
  hold(VK_LWIN);
  pasteTimerFires();
  ASSERT_TRUE(pasteWait.waiting);
  cancelPaste();
  EXPECT_FALSE(KillTimer(app::msgHwnd, kPasteWaitTimerId));
  pollTimerFiresAt(1000 + kModifierWaitMs);  // already queued
  EXPECT_FALSE(outcome);
  EXPECT_TRUE(down(VK_LWIN));
}

// Exactly the held keys go up, the right-hand and Win keys as extended keys, and
// an unassigned key's press comes first when Alt or Win is among them.
TEST(PasteRelease, KeyUpsForExactlyTheHeldKeys) {
  struct Stroke {
    WORD vk;
    DWORD flags;
    bool operator==(const Stroke&) const = default;
  };
  constexpr DWORD up = KEYEVENTF_KEYUP, ext = KEYEVENTF_EXTENDEDKEY;
  const auto bit = [](WORD vk) {
    for (size_t i = 0; i < std::size(kModifierKeys); ++i)
      if (kModifierKeys[i] == vk) return 1u << i;
    return 0u;
  };
  const struct {
    HeldKeys held;
    std::vector<Stroke> want;
  } cases[] = {
      {0, {}},
      {bit(VK_LSHIFT), {{VK_LSHIFT, up}}},
      {bit(VK_LCONTROL) | bit(VK_RSHIFT), {{VK_LCONTROL, up}, {VK_RSHIFT, up}}},
      {bit(VK_RCONTROL), {{VK_RCONTROL, up | ext}}},
      {bit(VK_LMENU), {{kMaskKey, 0}, {kMaskKey, up}, {VK_LMENU, up}}},
      {bit(VK_RWIN), {{kMaskKey, 0}, {kMaskKey, up}, {VK_RWIN, up | ext}}},
      {bit(VK_LCONTROL) | bit(VK_RMENU) | bit(VK_LWIN),
       {{kMaskKey, 0}, {kMaskKey, up}, {VK_LCONTROL, up}, {VK_RMENU, up | ext}, {VK_LWIN, up | ext}}},
  };
  for (const auto& c : cases) {
    std::vector<Stroke> got;
    for (const INPUT& in : releaseInputs(c.held)) {
      EXPECT_EQ(in.type, static_cast<DWORD>(INPUT_KEYBOARD));
      got.push_back({in.ki.wVk, in.ki.dwFlags});
      if (in.ki.wVk != kMaskKey) EXPECT_EQ(in.ki.wScan, MapVirtualKeyW(in.ki.wVk, MAPVK_VK_TO_VSC)) << in.ki.wVk;
    }
    EXPECT_EQ(got, c.want) << "held 0x" << std::hex << c.held;
  }
}

TEST(PasteRelease, HeldModifiersReadTheKeyboard) {
  EXPECT_EQ(heldModifiers(), 0u);
  sendKey(VK_RCONTROL, 0);
  EXPECT_EQ(heldModifiers(), 1u << 1) << "right Ctrl, told from the left one";
  sendKey(VK_RCONTROL, KEYEVENTF_KEYUP);
  EXPECT_EQ(heldModifiers(), 0u);
}


// A process at our own level is not above us; one we may not even open (as an
// elevated one refuses us) is; one that does not exist is not.
TEST(PasteTarget, IntegrityLevels) {
  EXPECT_FALSE(processRunsAbove(GetCurrentProcessId()));
  EXPECT_FALSE(processRunsAbove(0xFFFFFFF0u)) << "no such process";

  // A child at our level, and one whose security refuses every access.
  SECURITY_DESCRIPTOR denyAll;
  ASSERT_TRUE(InitializeSecurityDescriptor(&denyAll, SECURITY_DESCRIPTOR_REVISION));
  ACL emptyAcl;
  ASSERT_TRUE(InitializeAcl(&emptyAcl, sizeof emptyAcl, ACL_REVISION));
  ASSERT_TRUE(SetSecurityDescriptorDacl(&denyAll, TRUE, &emptyAcl, FALSE));
  for (const bool refused : {false, true}) {
    SECURITY_ATTRIBUTES attributes{sizeof attributes, refused ? &denyAll : nullptr, FALSE};
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    wchar_t command[] = L"cmd.exe /c exit";
    ASSERT_TRUE(CreateProcessW(nullptr, command, &attributes, nullptr, FALSE, CREATE_SUSPENDED | CREATE_NO_WINDOW,
                               nullptr, nullptr, &si, &pi));
    EXPECT_EQ(processRunsAbove(pi.dwProcessId), refused) << (refused ? "refused" : "at our level");
    TerminateProcess(pi.hProcess, 0);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
}

// Picks in a row with the restore on: each pastes its own text, and each
// restore puts back the content from before the picks.
TEST_F(Paste, PicksInARowPasteTheirOwnTextAndRestoreTheFormerContent) {
  std::wstring want;
  for (const char* text : {"a", "b", "c"}) {
    ASSERT_TRUE(setClipboard(text, true));
    outcome.reset();
    pasteWait.finished = [](PasteOutcome o) {
      outcome = o;
      pasteFinished(o);  // the real follow-up: the restore's timer
    };
    pasteTimerFires();
    EXPECT_EQ(outcome, PasteOutcome::Sent);
    want += static_cast<wchar_t>(text[0]);
    EXPECT_EQ(typed(), want);
    ASSERT_TRUE(KillTimer(app::msgHwnd, kRestoreTimerId)) << "a sent paste sets the restore's timer";
    SendMessageW(app::msgHwnd, WM_TIMER, kRestoreTimerId, 0);
    EXPECT_EQ(clipboardText(), "pasted") << "after " << text;
  }
}

}  // namespace
