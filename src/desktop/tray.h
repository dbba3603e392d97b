#pragma once

#include <string_view>

#include "desktop/handles.h"
#include "desktop/win32.h"

// The icon shown in the tray; replaced only by applyTheme and refreshLook. Empty
// when no icon could be made: the tray then shows the entry without a picture.
extern IconHandle trayIcon;
// The callback form the shell accepted for the icon: NOTIFYICON_VERSION_4, or 0.
extern UINT trayVersion;

constexpr DWORD kBalloonInfo = NIIF_INFO;        // 1
constexpr DWORD kBalloonWarning = NIIF_WARNING;  // 2

// NIM_ADD; false while the shell does not accept the icon.
bool trayAdd();
void trayTip();
void balloon(std::string_view title, std::string_view text, DWORD kind);
// Swaps the picture of the tray icon (NIM_MODIFY with NIF_ICON).
void traySetIcon(HICON icon);
// Takes the icon out of the tray (NIM_DELETE), as the message window closes.
void trayRemove();
