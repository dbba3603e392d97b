#pragma once

#include <string_view>

#include "desktop/win32.h"

constexpr std::string_view kSettingsClass = "TindrelSettings";
constexpr std::string_view kHotkeyBoxClass = "TindrelHotkeyBox";

// What the settings window asks of the program around it, supplied by whoever
// opens it. Either may be null.
struct SettingsHost {
  // The window is gone (saved, cancelled or closed), or could not be made.
  void (*closed)() = nullptr;
  // A Save changed the accent; called after the window is gone.
  void (*accentSaved)(std::string_view accent) = nullptr;
  // A Save turned "remember recent picks" on or off; called after the window is gone.
  void (*rememberRecentSaved)() = nullptr;
};

// The open settings window, or null.
HWND settingsHwnd();
// Registers the window classes of the settings window and its hotkey box.
void registerSettingsClasses();
// Makes and shows the window on the cursor's monitor, its controls filled from
// the settings; false when it could not be made. When it is open already, it
// only comes to the front.
bool createSettingsWindow(const SettingsHost& host);

LRESULT CALLBACK settingsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK hotkeyBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
