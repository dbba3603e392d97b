#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/index.h"
#include "desktop/handles.h"
#include "desktop/toolkit.h"
#include "desktop/win32.h"
#include "picker/geometry.h"

constexpr std::string_view kPopupClass = "TindrelPopup";

// Modifier keys held with a key, as the key table matches them.
enum KeyMods : unsigned { kNoMods = 0, kCtrl = 1, kAlt = 2 };

// The popup's timers: typing filters once the search box has been still for
// kSearchDelayMs; a toggle within kToggleGuardMs of hiding does not show it again
// (the click on the tray icon that hid it by deactivation); a pick pastes after
// kPasteDelayMs, once the target window has the focus back.
constexpr UINT_PTR kSearchTimerId = 1;  // on the popup
constexpr UINT kSearchDelayMs = 60;
constexpr uint32_t kToggleGuardMs = 300;
constexpr UINT kPasteDelayMs = 250;  // kPasteTimerId, on the message window

// The popup: one process-wide record that exists before its window does.
// pickerGeometry holds w, h, dpi, n (= results.size()), limit, sel, scroll,
// chipScroll, chipX and chipW.
struct pickerT : pickerGeometry {
  HWND hwnd = nullptr;
  HWND edit = nullptr;
  WNDPROC editPrev = nullptr;
  std::string query;
  int64_t cat = -1;  // position in Cats, -1 for all categories
  bool favOnly = false;
  bool recentOnly = false;  // the recent chip is on: the recent picks, the most recent first
  bool recentChip = false;  // the strip holds the recent chip, right after the favourites chip (as measured)
  bool recentSaveWarned = false;  // a failed save of the recent picks was reported once this run
  Positions results;
  int64_t hover = -1;
  HWND target = nullptr;  // foreground window before the popup showed
  uint32_t hiddenAt = 0;
  // The tick count hiddenAt and the toggle guard use.
  uint32_t (*ticks)() = [] { return static_cast<uint32_t>(GetTickCount()); };
  bool tracking = false;
  bool filterPending = false;  // the search box changed since the last refilter
  POINT pointer{INT32_MIN, INT32_MIN};  // screen position of the last mouse move that counted
  // The search box's own copy of the cache's "Segoe UI" S(16), made whenever the
  // DPI changes: resetGDI deletes every cached font, and an edit control left
  // with a deleted font draws in the system font.
  GdiFont editFont;
  // The paint's off-screen bitmap while the popup shows; freed when it hides.
  BackBuffer back;

  pickerT() { dpi = 0; }  // no monitor yet: the first show always measures

  void create();
  void show();
  void hide();
  void toggle();
  void refilter();
  // Rebuilds chipX and chipW, and whether the recent chip shows: with "remember
  // recent picks" on and a recent pick in the catalogue.
  void measureChips();
  // After a reload: all categories, the chip strip from its start, new results.
  void catalogueReplaced();
  std::string chipLabel(size_t k) const;
  // Chip 0 is the favourites chip, then the recent chip when it shows, then the categories.
  size_t firstCategoryChip() const { return recentChip ? 2 : 1; }
  bool chipActive(size_t k) const;
  void placeEdit();
  // Runs a pending search at once, so that a pick sees the results of what the box shows.
  void flushFilter();
  void pick(int64_t i);
  void toggleFavAt(int64_t i);
  // A pick's text to the front of the recent picks and recent.json, when they are remembered.
  void recordPick(std::string_view text);
  // After "remember recent picks" changed: turned off, the list and its file are deleted.
  void rememberRecentChanged();
  // The chip operations that a click and the keyboard share. c is a position in Cats or -1.
  void toggleFavOnly();
  void toggleRecentOnly();  // nothing while the recent chip is not shown
  void clickChip(size_t k);  // a click on chip k
  void setCategory(int64_t c);
  void clickCategory(int64_t c);  // a second click on the active chip means all categories
  void stepCategory(int64_t delta);  // wraps through "all" past either end
  // Rendering and input.
  void paint();
  void draw(HDC dc);
  void move(int64_t delta);
  bool key(WPARAM vk, unsigned mods = kNoMods);
  void repaint();
  // The status line over the grid.
  std::string status() const;
};

extern pickerT picker;

LRESULT CALLBACK pickerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
