#pragma once

// The popup as assistive technology sees it:
//   the popup's client area (a dialog "Tindrel")
//     1 the search box "Search kaomoji" (the edit control's own object)
//     2 the status line, a text whose name changes after each filter and pick
//     3 the chips, a tool bar of toggle buttons named by label and count
//     4 the grid, a list "Kaomoji" whose items are the visible tiles
// Keyboard focus stays in the search box; the grid's selected tile is reported
// as its focused and selected item, with events, as it moves.

#include <string>

#include "desktop/win32.h"

namespace pickeracc {

// Object ids of the popup's parts that are not windows (WM_GETOBJECT's lParam).
constexpr LONG kGridObject = 1;
constexpr LONG kChipsObject = 2;
// The status line's child id in the popup's client object.
constexpr LONG kStatusChild = 2;

// WM_GETOBJECT of the popup: its client area, the grid or the chips; 0 when the
// object asked for is not one of these.
LRESULT popupObject(WPARAM wParam, LPARAM lParam);
// WM_GETOBJECT of the search box: its own object named "Search kaomoji"; 0 for others.
LRESULT searchBoxObject(HWND edit, WPARAM wParam, LPARAM lParam);

// The grid's item for result position i (1-based among the visible tiles), or 0
// when that tile is not visible.
LONG tileChild(int64_t i);

// Events, called by the popup after the change.
void selectionMoved();  // the selected tile changed (keys, wheel, hover, filter)
void listChanged();     // a new result list: the grid's items and the status line
void chipToggled(size_t k);  // chip k (0 the favourites) turned on or off
// Result i was added to or removed from the favourites: its tile's name says so.
void favouriteToggled(int64_t i);
// Says the text through the status line (a name change) and, where the system
// has it, a UI Automation notification; an important one (a pick's result) is
// not cut short by the next.
void announce(const std::string& text, bool important);
// The status line alone, with no notification: for a pick that pastes, whose
// text the target window then reports itself. Under Wine the notification's
// call, made between the pick and its keys, lost the paste now and then.
void announceQuietly(const std::string& text);

}  // namespace pickeracc
