/*
 * Exercises clipboard writing, the optional restore of what was there before a pick, and pasting
 * into a target window, all on the real clipboard. Each test gets a hidden window set as
 * app::msgHwnd. putFormerContent fills the clipboard with text, a DIB and a registered custom
 * format. A test then copies a kaomoji with setClipboard and reports the paste with
 * clipboardPasted. It calls restoreClipboard itself instead of waiting for kRestoreTimerId. The
 * helpers read formats back byte by byte and look for the kPrivateFormatNames marks.
 */
#include "desktop/clipboard.h"
#include "desktop/paste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "clipboard_support.h"
#include "desktop/app_state.h"
#include "desktop/handles.h"
#include "desktop/helpers.h"

namespace {

// A hidden window to own the clipboard, as the message window does in the program.
class ClipboardTest : public testing::Test {
 protected:
  void SetUp() override {
    // A zero-size popup that is never shown, needed only for its handle.
    app::msgHwnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(app::msgHwnd, nullptr);
  }
  void TearDown() override {
    DestroyWindow(app::msgHwnd);
    // Clearing the global keeps a later test from using a destroyed handle.
    app::msgHwnd = nullptr;
  }

  // The CF_UNICODETEXT block: its units up to the first NUL, and its size in bytes.
  static std::pair<std::wstring, size_t> read() {
    const OpenClipboardScope clipboard(nullptr);
    // Each failure gives an empty pair, so a test compares against empty text instead of crashing.
    if (!clipboard.is_open()) return {};
    const HANDLE block = GetClipboardData(CF_UNICODETEXT);
    if (!block) return {};
    const GlobalLockScope lock(block);
    if (!lock.data()) return {};
    // The size is the global block's, which may exceed the text plus its NUL.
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
  // A NUL inside the text makes setClipboard fail and leave the previous text in place.
  EXPECT_FALSE(setClipboard(std::string("a\0b", 3)));
  EXPECT_EQ(read().first, L"before");
}

TEST_F(ClipboardTest, HeldClipboardFailsAndKeepsTheOldText) {
  ASSERT_TRUE(setClipboard("old"));
  {
    // While the other thread keeps the clipboard open, setClipboard cannot open it and fails.
    const ClipboardHolder holder;
    ASSERT_TRUE(holder.held());
    EXPECT_FALSE(setClipboard("new"));
  }
  // The holder's scope has ended, so the clipboard can be read again.
  EXPECT_EQ(read().first, L"old");
}

// What the clipboard held before a pick: text, a DIB and an application's own
// format, as another program would have put them there.
const std::vector<std::byte> kDib = [] {
  // A 2 by 1, 32-bit header with an 8-byte image size. The 8 bytes after it run 0x00, 0x11 and so
  // on up to 0x77, so any change in a restored copy shows.
  BITMAPINFOHEADER h{sizeof h, 2, 1, 1, 32, BI_RGB, 8, 0, 0, 0, 0};
  std::vector<std::byte> bytes(sizeof h + 8);
  std::memcpy(bytes.data(), &h, sizeof h);
  for (size_t i = sizeof h; i < bytes.size(); ++i) bytes[i] = std::byte(0x11 * (i - sizeof h));
  return bytes;
}();
const std::vector<std::byte> kCustom = {std::byte{1}, std::byte{0}, std::byte{0xFF}, std::byte{'t'}};
// The same name always registers to the same id, so each call names one format.
UINT customFormat() { return RegisterClipboardFormatW(L"Tindrel Test Format"); }

HGLOBAL blockOf(const void* data, size_t size) {
  // SetClipboardData takes moveable global blocks. Once one is set, the clipboard owns it.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  return block;
}
void putFormerContent() {
  // Opening with the message window makes it the owner once EmptyClipboard runs.
  const OpenClipboardScope clipboard(app::msgHwnd);
  ASSERT_TRUE(clipboard.is_open());
  EmptyClipboard();
  // sizeof on the literal counts its terminating NUL.
  ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, blockOf(L"sentinel", sizeof L"sentinel")));
  ASSERT_TRUE(SetClipboardData(CF_DIB, blockOf(kDib.data(), kDib.size())));
  ASSERT_TRUE(SetClipboardData(customFormat(), blockOf(kCustom.data(), kCustom.size())));
}
// Another program's copy.
void writeText(const wchar_t* text) {
  // Opened with no window, so the copy is not owned by app::msgHwnd, as with another program's
  // copy.
  const OpenClipboardScope clipboard(nullptr);
  ASSERT_TRUE(clipboard.is_open());
  EmptyClipboard();
  ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, blockOf(text, (std::wcslen(text) + 1) * sizeof(wchar_t))));
}
// The data of a format as it is stored (a block may be rounded up in size), empty when absent.
std::vector<std::byte> formatData(UINT id) {
  const OpenClipboardScope clipboard(nullptr);
  const HANDLE data = clipboard.is_open() ? GetClipboardData(id) : nullptr;
  if (!data) return {};
  const GlobalLockScope lock(data);
  const auto* p = static_cast<const std::byte*>(lock.data());
  return p ? std::vector<std::byte>(p, p + GlobalSize(data)) : std::vector<std::byte>{};
}
bool holds(UINT id, const std::vector<std::byte>& want) {
  const std::vector<std::byte> got = formatData(id);
  // Only a prefix is compared, since GlobalSize may round the stored block up.
  return got.size() >= want.size() && std::equal(want.begin(), want.end(), got.begin());
}
// The three formats that keep a text out of history and cloud sync, each DWORD 0.
bool markedPrivate() {
  for (const wchar_t* name : kPrivateFormatNames) {
    const std::vector<std::byte> got = formatData(RegisterClipboardFormatW(name));
    // A format that is absent, shorter than a DWORD, or has a non-zero first DWORD means the text
    // is not marked.
    if (got.size() < sizeof(DWORD) || std::any_of(got.begin(), got.begin() + sizeof(DWORD), [](std::byte b) {
          return b != std::byte{0};
        }))
      return false;
  }
  return true;
}
bool markedAtAll() {
  return std::any_of(std::begin(kPrivateFormatNames), std::end(kPrivateFormatNames), [](const wchar_t* name) {
    // Any one mark present counts.
    return IsClipboardFormatAvailable(RegisterClipboardFormatW(name));
  });
}

TEST_F(ClipboardTest, RestoreAfterThePastePutsBackEveryMemoryFormat) {
  putFormerContent();
  // With restore on, the copy carries the private marks and replaces every earlier format, so the
  // custom one is gone until the restore.
  ASSERT_TRUE(setClipboard("(^_^)", true));
  EXPECT_EQ(read().first, L"(^_^)");
  EXPECT_TRUE(markedPrivate()) << "the kaomoji stays out of clipboard history";
  EXPECT_FALSE(IsClipboardFormatAvailable(customFormat()));

  clipboardPasted();
  // Killing the timer proves clipboardPasted started it, and it stops a later tick while the test
  // restores directly.
  EXPECT_TRUE(KillTimer(app::msgHwnd, kRestoreTimerId)) << "the restore waits for its timer";
  restoreClipboard();
  EXPECT_EQ(read().first, L"sentinel");
  EXPECT_TRUE(holds(CF_DIB, kDib));
  EXPECT_TRUE(holds(customFormat(), kCustom));
  // After the restore, none of the private marks remain.
  EXPECT_FALSE(markedAtAll());
}

TEST_F(ClipboardTest, NothingIsPutBackOverANewerContentOrWithoutAPaste) {
  const struct {
    const char* what;
    bool restore;
    void (*after)();  // between the pick's copy and the restore timer
    const wchar_t* left;
  } cases[] = {
      {"another program copied after the pick", true, [] { writeText(L"theirs"); }, L"theirs"},
      {"no paste was sent", true, [] { keepCopiedText(); }, L"(^_^)"},
      {"restore is off", false, [] {}, L"(^_^)"},
  };
  for (const auto& c : cases) {
    putFormerContent();
    // The private marks appear only when restore is on.
    ASSERT_TRUE(setClipboard("(^_^)", c.restore));
    EXPECT_EQ(markedAtAll(), c.restore) << c.what;
    c.after();
    clipboardPasted();
    restoreClipboard();
    EXPECT_EQ(read().first, c.left) << c.what;
    // In none of these cases does the custom format come back.
    EXPECT_FALSE(IsClipboardFormatAvailable(customFormat())) << c.what;
  }
}

// A second pick before the first one's restore: the content before the first is
// the one to put back, not the first kaomoji.
TEST_F(ClipboardTest, TwoPicksBeforeTheRestorePutBackTheContentBeforeTheFirst) {
  putFormerContent();
  ASSERT_TRUE(setClipboard("first", true));
  clipboardPasted();
  ASSERT_TRUE(setClipboard("second", true));
  EXPECT_FALSE(KillTimer(app::msgHwnd, kRestoreTimerId)) << "the first restore would come under the second paste";
  clipboardPasted();
  restoreClipboard();
  // The first pick's kaomoji is not what comes back.
  EXPECT_EQ(read().first, L"sentinel");
  EXPECT_TRUE(holds(customFormat(), kCustom));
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
  // A target that is not the foreground window, a null one and a destroyed one all give
  // NotInFront.
  EXPECT_EQ(pasteInto(other), PasteOutcome::NotInFront);
  EXPECT_EQ(pasteInto(nullptr), PasteOutcome::NotInFront);
  DestroyWindow(other);
  EXPECT_EQ(pasteInto(other), PasteOutcome::NotInFront) << "a target that is gone";
  MSG m;
  for (int i = 0; i < 20; ++i) {  // anything typed would arrive through the queue
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    Sleep(10);
  }
  // The empty edit shows that no paste keystrokes reached the foreground window either.
  EXPECT_EQ(GetWindowTextLengthW(front), 0) << "nothing was typed into the window in front";
  DestroyWindow(front);
}

}  // namespace
