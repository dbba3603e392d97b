// Windows as the tests see them: every top-level window of the desktop with its
// class, title, visibility and place, and the texts inside one of them.

#include "base/quote.h"
#include "probe.h"

std::string className(HWND hwnd) {
  wchar_t buffer[256] = {};
  const int n = GetClassNameW(hwnd, buffer, 256);
  return narrow(std::wstring_view(buffer, n > 0 ? n : 0));
}

// WM_GETTEXT is marshalled between processes, so it reads controls of other
// programs too; the timeout keeps a hung window from hanging the probe.
std::string windowText(HWND hwnd) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &length)) return {};
  std::wstring buffer(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                           SMTO_ABORTIFHUNG, 1000, &copied))
    return {};
  buffer.resize(copied);
  return narrow(buffer);
}

namespace {

std::vector<HWND> topLevelWindows() {
  std::vector<HWND> all;
  EnumWindows(
      [](HWND hwnd, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  return all;
}

}  // namespace

std::string describeWindow(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return words(handleText(hwnd), pid, IsWindowVisible(hwnd) ? 1 : 0, r.left, r.top, r.right - r.left, r.bottom - r.top, quote(className(hwnd)), quote(windowText(hwnd)));
}

HWND findTopLevel(const Args& args) {
  if (args.empty()) return nullptr;
  const std::wstring cls = wide(args[0]);
  const std::wstring title = args.size() > 1 ? wide(args[1]) : std::wstring();
  return FindWindowW(cls.c_str(), args.size() > 1 ? title.c_str() : nullptr);
}

int listWindows(const Args& args) {
  for (HWND hwnd : topLevelWindows()) {
    if (!args.empty() && className(hwnd) != args[0]) continue;
    say(describeWindow(hwnd));
  }
  return 0;
}

int showWindow(const Args& args) {
  if (args.empty()) return 2;
  const HWND hwnd = findTopLevel(args);
  if (!hwnd) return 1;
  say(describeWindow(hwnd));
  return 0;
}

int showForeground(const Args&) {
  const HWND hwnd = GetForegroundWindow();
  if (!hwnd) return 1;
  say(describeWindow(hwnd));
  return 0;
}

int listTexts(const Args& args) {
  if (args.empty()) return 2;
  const HWND hwnd = findTopLevel(args);
  if (!hwnd) return 1;
  say(words(quote(className(hwnd)), quote(windowText(hwnd))));
  EnumChildWindows(
      hwnd,
      [](HWND child, LPARAM) -> BOOL {
        say(words(quote(className(child)), quote(windowText(child))));
        return TRUE;
      },
      0);
  return 0;
}

int showDpi(const Args&) {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  say(words(dpi));
  return 0;
}

int showFont(const Args& args) {
  if (args.size() != 1) return 2;
  LOGFONTW wanted{};
  wanted.lfHeight = -16;
  wanted.lfCharSet = DEFAULT_CHARSET;
  const std::wstring name = wide(args[0]);
  name.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  const HFONT font = CreateFontIndirectW(&wanted);
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(screen, font);
  // The face name repeats the request; the outline metrics name the real font.
  std::wstring family;
  const UINT size = GetOutlineTextMetricsW(screen, 0, nullptr);
  std::vector<char> metrics(size);
  if (size && GetOutlineTextMetricsW(screen, size, reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data()))) {
    const auto* otm = reinterpret_cast<const OUTLINETEXTMETRICW*>(metrics.data());
    family = reinterpret_cast<const wchar_t*>(metrics.data() + reinterpret_cast<uintptr_t>(otm->otmpFamilyName));
  }
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  say(narrow(family));
  return 0;
}

// close-all CLASS: a window of another thread cannot be destroyed from outside,
// but its own thread destroys it on WM_CLOSE (what the default procedure does).
// Between tests this drops the tooltip windows Wine's shell keeps for icons long
// removed.
int closeAll(const Args& args) {
  if (args.size() != 1) return 2;
  int closed = 0;
  for (HWND hwnd : topLevelWindows()) {
    if (className(hwnd) == args[0] && PostMessageW(hwnd, WM_CLOSE, 0, 0)) ++closed;
  }
  say(words(closed));
  return 0;
}
