// The probe's hands: reading and holding the clipboard, holding a hotkey, and
// posting a message to a window of another program.
#include <cstdlib>

#include "prefs/hotkey.h"
#include "probe.h"

namespace {

// The clipboard, open for as long as the object lives.
class OpenClipboardScope {
 public:
  // Up to 50 tries 20 ms apart, about a second in all, because another process may hold the
  // clipboard open; if every try fails, open_ stays false and callers return 3.
  OpenClipboardScope() {
    for (int attempt = 0; attempt < 50 && !open_; ++attempt) {
      open_ = OpenClipboard(nullptr);
      if (!open_) Sleep(20);
    }
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  ~OpenClipboardScope() {
    if (open_) CloseClipboard();
  }
  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};

// The locked CF_UNICODETEXT block: its units, the terminating NUL included.
class LockedText {
 public:
  // GetClipboardData gives null when there is no Unicode text; data_ then stays null and nothing
  // is unlocked.
  LockedText() : block_(GetClipboardData(CF_UNICODETEXT)) {
    if (block_) data_ = static_cast<const wchar_t*>(GlobalLock(block_));
  }
  LockedText(const LockedText&) = delete;
  LockedText& operator=(const LockedText&) = delete;
  ~LockedText() {
    if (data_) GlobalUnlock(block_);
  }
  const wchar_t* data() const { return data_; }
  // GlobalSize measures the whole block, which can be larger than the text, so the units may
  // include the NUL and whatever follows it.
  size_t units() const { return data_ ? GlobalSize(block_) / sizeof(wchar_t) : 0; }

 private:
  HANDLE block_;
  const wchar_t* data_ = nullptr;
};

bool number(const std::string& text, unsigned long long& value) {
  // Base 0 accepts decimal, 0x hex and leading-0 octal, and trailing characters fail; the empty
  // check matters because strtoull on "" leaves end on the terminator and would pass as 0.
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtoull(text.c_str(), &end, 0);
  return *end == '\0';
}

}  // namespace

// Exit codes in this file: 1 for nothing found (no text or no window), 2 for bad arguments, 3 for
// a failed system call.
int readClipboard(const Args&) {
  const OpenClipboardScope open;
  if (!open) return 3;
  const LockedText text;
  if (!text.data()) return 1;
  std::wstring_view units(text.data(), text.units());
  // Only the text up to the first NUL is written, as UTF-8 with no newline.
  units = units.substr(0, units.find(L'\0'));
  const std::string bytes = narrow(units);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  return 0;
}

int readClipboardUnits(const Args&) {
  const OpenClipboardScope open;
  if (!open) return 3;
  const LockedText text;
  if (!text.data()) return 1;
  std::string line;
  // Every unit of the block, NUL and any slack included, prints as four hex digits separated by
  // spaces: "A" gives "0041 0000".
  for (size_t i = 0; i < text.units(); ++i) {
    char unit[8];
    std::snprintf(unit, sizeof unit, "%s%04x", i ? " " : "", unsigned(text.data()[i]));
    line += unit;
  }
  say(line);
  return 0;
}

int holdClipboard(const Args& args) {
  unsigned long long ms = 0;
  if (args.size() != 1 || !number(args[0], ms)) return 2;
  const OpenClipboardScope open;
  if (!open) return 3;
  // Said before the sleep, so a caller reading the output knows the clipboard is held from that
  // moment on.
  say("held");
  Sleep(static_cast<DWORD>(ms));
  return 0;
}

int holdHotkey(const Args& args) {
  unsigned long long seconds = 0;
  // The arguments are the hotkey text as parseHotkey reads it, then the number of seconds to hold
  // it.
  if (args.size() != 2 || !number(args[1], seconds)) return 2;
  const Result<Hotkey> hotkey = parseHotkey(args[0]);
  if (!hotkey) {
    std::fputs((hotkey.error().message + "\n").c_str(), stderr);
    return 2;
  }
  // The hotkey is registered as id 1 on this thread's queue, and MOD_NOREPEAT stops a held key
  // from repeating WM_HOTKEY; a failed registration prints "taken" and exits with 3.
  if (!RegisterHotKey(nullptr, 1, hotkey->mods | MOD_NOREPEAT, hotkey->key)) {
    say("taken");
    return 3;
  }
  say("registered");
  // Keep a message loop, as a real program holding a hotkey would.
  const ULONGLONG end = GetTickCount64() + seconds * 1000;
  while (GetTickCount64() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - GetTickCount64()), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // A thread hotkey's WM_HOTKEY comes without a window, so it is reported here before
      // dispatch.
      if (msg.message == WM_HOTKEY) say("pressed");
      DispatchMessageW(&msg);
    }
  }
  UnregisterHotKey(nullptr, 1);
  return 0;
}

int postMessage(const Args& args) {
  unsigned long long msg = 0, wParam = 0, lParam = 0;
  // The arguments are the window, the message, then an optional wParam and lParam, each in any
  // base that number accepts.
  if (args.size() < 2 || args.size() > 4 || (args.size() > 2 && !number(args[2], wParam)) ||
      (args.size() > 3 && !number(args[3], lParam)))
    return 2;
  // A message given by name is a registered one, such as "TaskbarCreated".
  if (!number(args[1], msg)) msg = RegisterWindowMessageW(wide(args[1]).c_str());
  // 0 is refused whether given as a number or returned by RegisterWindowMessageW, which gives 0 on
  // failure.
  if (msg == 0) return 2;
  const HWND hwnd = findTopLevel({args[0]});
  if (!hwnd) return 1;
  // Posting does not wait for the target window to handle the message.
  return PostMessageW(hwnd, static_cast<UINT>(msg), static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam)) ? 0 : 3;
}

int idle(const Args& args) {
  unsigned long long seconds = 0;
  if (args.size() != 1 || !number(args[0], seconds)) return 2;
  // Keeps the probe process alive for the given seconds and does nothing else.
  Sleep(static_cast<DWORD>(seconds * 1000));
  return 0;
}

int trayDelete(const Args& args) {
  unsigned long long id = 0;
  if (args.size() != 2 || !number(args[1], id)) return 2;
  const HWND hwnd = findTopLevel({args[0]});
  if (!hwnd) return 1;
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = hwnd;
  data.uID = static_cast<UINT>(id);
  // Removes the notification icon that this window owns under the given id.
  return Shell_NotifyIconW(NIM_DELETE, &data) ? 0 : 3;
}
