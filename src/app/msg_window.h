#pragma once

#include <string_view>

#include "desktop/win32.h"

constexpr std::string_view kMessageWindowClass = "TindrelMessageWindow";

namespace app {

// What the message window's messages lead to. msgProc's routing is fixed; the
// actions are the program's own functions, replaceable so that the Windows-side
// tests can see which one a message reached.
struct MessageActions {
  void (*togglePicker)();
  void (*showPicker)();
  void (*trayMenu)(POINT at);
  bool (*trayAdd)();  // at start and when Explorer restarted; false if the shell refused
  void (*paste)();    // the paste timer fired
  void (*ended)();    // the message window is being destroyed: the program ends
  // A system setting, the theme or the DPI changed: high contrast, icon size.
  void (*settingsChanged)();
};
extern MessageActions messageActions;
// The program's own actions, as messageActions holds them at start.
MessageActions defaultMessageActions();

// Adds the tray icon; a shell still starting (at logon) may refuse it, so a
// refused add is tried again by timer, a few times over a few seconds.
void addTrayIcon();
// One attempt, arming the retry timer while retries are left.
void tryTrayAdd();
constexpr int kTrayRetries = 5;
constexpr UINT kTrayRetryMs = 1000;

}  // namespace app

// The hidden message window's procedure: hotkey, tray icon, paste timer, a
// second instance's request, and the taskbar's re-creation.
LRESULT CALLBACK msgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
