#pragma once

#include <memory>

#include "catalogue/index.h"
#include "desktop/win32.h"
#include "prefs/favorites.h"
#include "prefs/recent.h"
#include "prefs/settings.h"

// Fixed numbers of the message window.
constexpr UINT WM_TRAY = WM_APP + 1;        // 0x8001, the tray icon's callback
constexpr UINT WM_SHOWPICKER = WM_APP + 2;  // 0x8002, sent by a second instance
constexpr int kHotkeyId = 1;
constexpr UINT kTrayIconId = 1;
constexpr UINT_PTR kPasteTimerId = 2;
constexpr UINT_PTR kTrayRetryTimerId = 3;
constexpr UINT_PTR kPasteWaitTimerId = 4;  // polls the modifier keys before a paste
constexpr UINT_PTR kRestoreTimerId = 5;    // puts the clipboard back after a paste

// The tray application's process-wide state. One thread reads and writes it.
namespace app {
extern std::unique_ptr<const Index> index;  // the current catalogue, replaced whole by a reload
extern Settings settings;                   // replaced whole by the settings window's Save
extern Favorites favs;                      // replaced with favSet on every toggle
extern FavoriteSet favSet;
extern Recent recent;                       // the picks lately, for the recent chip
extern HINSTANCE hInstance;
extern HWND msgHwnd;
extern UINT taskbarCreatedMsg;  // 0 until registered
extern bool hotkeyRegistered;  // true while the global hotkey is registered

// Whether a window is one of the program's own top-level windows besides the
// popup (the message window, the settings window while open): the popup never
// takes those as the window to paste into. The app layer, which knows every
// window, sets it at start-up; until then only the message window counts.
extern bool (*isOwnWindow)(HWND window);

// Replaces favs and rebuilds favSet from it.
void setFavorites(Favorites list);
}  // namespace app
