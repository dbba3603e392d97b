#pragma once

#include "desktop/win32.h"

// The tray application, from start-up to the end of the message loop; returns the exit code.
int runTrayApplication();
void signalFirstInstance();
LRESULT CALLBACK msgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
