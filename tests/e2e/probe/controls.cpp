// A window's inside as the settings tests need it: the client area, the child
// controls with their ids and places, which window has the keyboard focus, and a
// registry key's write access (to make the Run key unwritable).
#include <cstdlib>

#include "base/quote.h"
#include "probe.h"

#include <sddl.h>

// client CLASS [TITLE]: "x y w h" of the client area, x and y on the screen.
int showClient(const Args& args) {
  const HWND hwnd = findTopLevel(args);
  if (!hwnd) return 1;
  RECT r{};
  GetClientRect(hwnd, &r);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  say(words(origin.x, origin.y, r.right, r.bottom));
  return 0;
}

// controls CLASS [TITLE]: one line per child: id x y w h visible checked "class" "text",
// x and y inside the parent's client area.
int listControls(const Args& args) {
  const HWND parent = findTopLevel(args);
  if (!parent) return 1;
  struct Walk {
    HWND parent;
  } walk{parent};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        const HWND parent = reinterpret_cast<Walk*>(data)->parent;
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        DWORD_PTR checked = 0;
        SendMessageTimeoutW(child, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 1000, &checked);
        say(words(GetDlgCtrlID(child), r.left, r.top, r.right - r.left, r.bottom - r.top,
                  IsWindowVisible(child) ? 1 : 0, static_cast<int>(checked), quote(className(child)),
                  quote(windowText(child))));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  return 0;
}

// focus: the foreground window and the window with the keyboard focus in its
// thread, each as "class" id (the control id, 0 for a top-level window).
int showFocus(const Args&) {
  const HWND fg = GetForegroundWindow();
  if (!fg) return 1;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(fg, nullptr), &info);
  const HWND focus = info.hwndFocus;
  say(words(quote(className(fg)), quote(windowText(fg)), quote(focus ? className(focus) : ""),
            focus ? GetDlgCtrlID(focus) : -1));
  return 0;
}

// key-access HKCU-PATH read-only|full: replaces the key's access list, so that
// everyone may only read it, or do anything with it.
int setKeyAccess(const Args& args) {
  if (args.size() != 2 || (args[1] != "read-only" && args[1] != "full")) return 2;
  const wchar_t* sddl = args[1] == "read-only" ? L"D:(A;;KR;;;WD)" : L"D:(A;;KA;;;WD)";
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr)) return 3;
  HKEY key = nullptr;
  LONG rc = RegOpenKeyExW(HKEY_CURRENT_USER, wide(args[0]).c_str(), 0, WRITE_DAC, &key);
  if (rc == ERROR_SUCCESS) {
    rc = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, sd);
    RegCloseKey(key);
  }
  LocalFree(sd);
  return rc == ERROR_SUCCESS ? 0 : 3;
}

// reg-value HKCU-PATH NAME: the string value, read in the desktop's probe rather
// than by starting reg.exe for each question.
int showRegValue(const Args& args) {
  if (args.size() != 2) return 2;
  wchar_t value[2048] = {};
  DWORD size = sizeof value - sizeof(wchar_t);
  const LONG rc = RegGetValueW(HKEY_CURRENT_USER, wide(args[0]).c_str(), wide(args[1]).c_str(), RRF_RT_REG_SZ,
                               nullptr, value, &size);
  if (rc != ERROR_SUCCESS) return 1;
  say(narrow(value));
  return 0;
}
