#pragma once

#include "desktop/system_api.h"
#include "desktop/win32.h"

// The tray icon's callback and size, apart from the icon's operations so that
// both can be tested on their own.

// The shell's callback form this program asks for (NIM_SETVERSION); the icon
// keeps the first form (0) when the shell refuses it.
constexpr UINT kTrayVersion = NOTIFYICON_VERSION_4;

enum class TrayAction { None, Menu, TogglePicker, ShowPicker };

// What a callback means, given the form the shell accepted. In form 4 the event
// is LOWORD(lParam) and the icon id HIWORD(lParam); the context menu arrives as
// WM_CONTEXTMENU from the mouse and from the keyboard (Shift+F10, the menu key),
// Enter and Space as NIN_KEYSELECT. In form 0 lParam is the mouse message.
TrayAction trayAction(UINT version, LPARAM lParam);
// Where the menu opens: form 4 gives the icon's anchor in wParam (the icon
// itself when the keyboard asked); form 0 gives nothing, so the pointer.
POINT trayMenuPoint(UINT version, WPARAM wParam);

// The small-icon size at a DPI, by the system function where there is one, else
// by the fallback (the process's own metric).
int trayIconSizeWith(int dpi, sysapi::GetSystemMetricsForDpiFn forDpi, int (*fallback)());
// The size for the taskbar's DPI: the DPI of the monitor that holds the taskbar.
int trayIconSize();
