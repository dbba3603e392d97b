#pragma once

// The commands of probe.exe. Each takes its arguments after the command name and
// returns the process exit code: 0 done, 1 not found / nothing there, 2 misuse,
// 3 the system refused.
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/win32.h"

using Args = std::vector<std::string>;

inline std::string field(std::string_view text) { return std::string(text); }
inline std::string field(std::integral auto number) { return std::to_string(number); }
// One output line: the fields joined by single spaces.
template <class... Fields>
std::string words(const Fields&... fields) {
  std::string line;
  ((line += (line.empty() ? "" : " ") + field(fields)), ...);
  return line;
}

// Writes UTF-8 to standard output at once, so a test polling the output sees it.
void say(std::string_view line);
std::wstring wide(std::string_view utf8Text);
std::string narrow(std::wstring_view text);
// A window handle as the tests write it: 0x and lower-case hexadecimal digits.
std::string handleText(HWND hwnd);
std::string className(HWND hwnd);
// A window's text, also of another process's controls.
std::string windowText(HWND hwnd);
// A window's class, its title and its place, as one line of fields.
std::string describeWindow(HWND hwnd);
// Finds a visible or hidden top-level window by class, and by title when given.
HWND findTopLevel(const Args& args);

int listWindows(const Args& args);
int showWindow(const Args& args);
int showForeground(const Args& args);
int listTexts(const Args& args);
int listTooltips(const Args& args);
int readClipboard(const Args& args);
int readClipboardUnits(const Args& args);
int holdClipboard(const Args& args);
int holdHotkey(const Args& args);
int postMessage(const Args& args);
int trayDelete(const Args& args);
int showDpi(const Args& args);
int watchRegion(const Args& args);
int showClient(const Args& args);
int listControls(const Args& args);
int showFocus(const Args& args);
int setKeyAccess(const Args& args);
int idle(const Args& args);
int showFont(const Args& args);
int showLayout(const Args& args);
int showTile(const Args& args);
int showWorkArea(const Args& args);
int showPixel(const Args& args);
int showHash(const Args& args);
int saveShot(const Args& args);
int showAccessible(const Args& args);
int watchAccessibleEvents(const Args& args);
int highContrast(const Args& args);
int closeAll(const Args& args);
int closeBalloons(const Args& args);
int showRegValue(const Args& args);
int showPresets(const Args& args);
int showPalette(const Args& args);
int showSettingsLayout(const Args& args);
