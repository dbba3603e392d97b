#include "desktop/clipboard.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <future>
#include <string>
#include <thread>

#include "desktop/app_state.h"
#include "desktop/handles.h"
#include "desktop/helpers.h"

namespace {

// A hidden window to own the clipboard, as the message window does in the program.
class ClipboardTest : public testing::Test {
 protected:
  void SetUp() override {
    app::msgHwnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(app::msgHwnd, nullptr);
  }
  void TearDown() override {
    DestroyWindow(app::msgHwnd);
    app::msgHwnd = nullptr;
  }

  // The CF_UNICODETEXT block: its units up to the first NUL, and its size in bytes.
  static std::pair<std::wstring, size_t> read() {
    const OpenClipboardScope clipboard(nullptr);
    if (!clipboard.is_open()) return {};
    const HANDLE block = GetClipboardData(CF_UNICODETEXT);
    if (!block) return {};
    const GlobalLockScope lock(block);
    if (!lock.data()) return {};
    return {std::wstring(static_cast<const wchar_t*>(lock.data())), GlobalSize(block)};
  }
};

TEST_F(ClipboardTest, NonBmpTextReadsBackExactly) {
  const std::string text = "(\xE2\x95\xAF\xC2\xB0\xE2\x96\xA1\xC2\xB0)\xE2\x95\xAF \xF0\x9F\x98\xBA";  // (╯°□°)╯ U+1F63A
  ASSERT_TRUE(setClipboard(text));
  const auto [units, bytes] = read();
  EXPECT_EQ(units, std::wstring(L"(\u256F\u00B0\u25A1\u00B0)\u256F \xD83D\xDE3A"));
  EXPECT_GE(bytes, (units.size() + 1) * 2);  // the NUL is there too
}

TEST_F(ClipboardTest, TextWithNulLeavesTheClipboardAlone) {
  ASSERT_TRUE(setClipboard("before"));
  EXPECT_FALSE(setClipboard(std::string("a\0b", 3)));
  EXPECT_EQ(read().first, L"before");
}

TEST_F(ClipboardTest, HeldClipboardFailsAndKeepsTheOldText) {
  ASSERT_TRUE(setClipboard("old"));
  // Another thread holds the clipboard open until every retry has failed.
  std::promise<bool> opened;
  std::promise<void> done;
  std::thread holder([&] {
    const OpenClipboardScope held(nullptr);
    opened.set_value(held.is_open());
    done.get_future().wait();
  });
  const bool held = opened.get_future().get();
  const bool result = setClipboard("new");
  done.set_value();
  holder.join();
  ASSERT_TRUE(held);
  EXPECT_FALSE(result);
  EXPECT_EQ(read().first, L"old");
}

TEST_F(ClipboardTest, PasteGoesOnlyToTheTargetInFront) {
  ASSERT_TRUE(setClipboard("pasted"));
  const HWND front = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 60, nullptr,
                                     nullptr, nullptr, nullptr);
  const HWND other = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 100, 200, 60, nullptr,
                                     nullptr, nullptr, nullptr);
  SetForegroundWindow(front);
  SetFocus(front);
  ASSERT_EQ(GetForegroundWindow(), front);
  EXPECT_EQ(pasteInto(other), PasteOutcome::NotInFront);
  EXPECT_EQ(pasteInto(nullptr), PasteOutcome::NotInFront);
  DestroyWindow(other);
  EXPECT_EQ(pasteInto(other), PasteOutcome::NotInFront) << "a target that is gone";
  MSG m;
  for (int i = 0; i < 20; ++i) {  // anything typed would arrive through the queue
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    Sleep(10);
  }
  EXPECT_EQ(GetWindowTextLengthW(front), 0) << "nothing was typed into the window in front";
  DestroyWindow(front);
}

}  // namespace
