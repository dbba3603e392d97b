#include "desktop/clipboard.h"

#include <cstring>

#include "desktop/app_state.h"
#include "desktop/handles.h"
#include "desktop/helpers.h"

namespace {

constexpr int kOpenAttempts = 10;
constexpr DWORD kRetryPauseMs = 20;

struct KeyStroke {
  WORD vk;
  DWORD flags;
};
constexpr KeyStroke kPaste[] = {
    {VK_CONTROL, 0},
    {'V', 0},
    {'V', KEYEVENTF_KEYUP},
    {VK_CONTROL, KEYEVENTF_KEYUP},
};

// Another program may hold the clipboard for a moment; it is given about 200 ms.
OpenClipboardScope openWithRetries() {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    OpenClipboardScope clipboard(app::msgHwnd);
    if (clipboard.is_open()) return clipboard;
    Sleep(kRetryPauseMs);
  }
  return {};
}

}  // namespace

bool setClipboard(std::string_view text) {
  const WideText w(text);
  if (!w.ptr()) return false;
  const size_t bytes = (w.units() + 1) * sizeof(wchar_t);  // with the terminating NUL

  // The block is ready before the clipboard is emptied, so no failure here loses what it held.
  GlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, bytes));
  if (!block) return false;
  {
    const GlobalLockScope lock(block.get());
    if (!lock.data()) return false;
    std::memcpy(lock.data(), w.ptr(), bytes);
  }
  const OpenClipboardScope clipboard = openWithRetries();  // closed last, on every way out
  if (!clipboard.is_open()) return false;
  EmptyClipboard();
  if (!SetClipboardData(CF_UNICODETEXT, block.get())) return false;
  block.release();  // the clipboard owns it now
  return true;
}

PasteOutcome pasteInto(HWND target) {
  if (!target || !IsWindow(target) || GetForegroundWindow() != target) return PasteOutcome::NotInFront;
  INPUT inputs[std::size(kPaste)] = {};
  for (size_t i = 0; i < std::size(kPaste); ++i) {
    inputs[i].type = INPUT_KEYBOARD;
    inputs[i].ki.wVk = kPaste[i].vk;
    inputs[i].ki.dwFlags = kPaste[i].flags;
  }
  // Fewer events than sent means input was blocked (another desktop, a higher integrity level).
  const UINT sent = SendInput(static_cast<UINT>(std::size(inputs)), inputs, sizeof(INPUT));
  return sent == std::size(inputs) ? PasteOutcome::Sent : PasteOutcome::Refused;
}
