// Placeholder until the settings window lands: lets the tray application link
// and run. Delete this file when the settings window's sources exist.
#include "settingsui/settings_window.h"

HWND settingsHwnd = nullptr;

void openSettings() {}

LRESULT CALLBACK settingsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
LRESULT CALLBACK hotkeyBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
