#pragma once

#include "desktop/win32.h"

// The settings window; null while it is closed.
extern HWND settingsHwnd;

// Opens the window, or brings it to the front when it is open.
void openSettings();

LRESULT CALLBACK settingsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK hotkeyBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
