// How the popup reacts to the user: the key table, the popup's window procedure
// and the search box's subclass procedure.
#include <windowsx.h>

#include "desktop/app_state.h"
#include "desktop/helpers.h"
#include "desktop/timing.h"
#include "desktop/toolkit.h"
#include "picker/accessible.h"
#include "picker/picker.h"

namespace {

// Mouse positions in lParam: signed 16-bit x and y.
int64_t mouseX(LPARAM lParam) { return GET_X_LPARAM(lParam); }
int64_t mouseY(LPARAM lParam) { return GET_Y_LPARAM(lParam); }

enum class KeyAction {
  Pick, Hide, PageUp, PageDown, Left, Up, Right, Down,
  NextCategory, PreviousCategory, AllCategories, FavouritesOnly, RecentOnly, ToggleFavourite,
};

// Rows without Alt also take Shift and Ctrl, as they always have; Ctrl+Alt
// (AltGr) is left to the search box, where it types characters.
struct KeyRow {
  WPARAM vk;
  unsigned mods;
  KeyAction action;
};

constexpr KeyRow kKeys[] = {
    {VK_RETURN, kNoMods, KeyAction::Pick},
    {VK_ESCAPE, kNoMods, KeyAction::Hide},
    {VK_PRIOR, kNoMods, KeyAction::PageUp},
    {VK_NEXT, kNoMods, KeyAction::PageDown},
    {VK_LEFT, kNoMods, KeyAction::Left},
    {VK_UP, kNoMods, KeyAction::Up},
    {VK_RIGHT, kNoMods, KeyAction::Right},
    {VK_DOWN, kNoMods, KeyAction::Down},
    {VK_RIGHT, kAlt, KeyAction::NextCategory},
    {VK_LEFT, kAlt, KeyAction::PreviousCategory},
    {VK_HOME, kAlt, KeyAction::AllCategories},
    {'F', kAlt, KeyAction::FavouritesOnly},
    {'R', kAlt, KeyAction::RecentOnly},
    {'D', kCtrl, KeyAction::ToggleFavourite},
};

bool matches(const KeyRow& row, WPARAM vk, unsigned mods) {
  if (row.vk != vk) return false;
  const bool alt = mods & kAlt, ctrl = mods & kCtrl;
  if (row.mods == kNoMods) return !alt;
  if (row.mods == kAlt) return alt && !ctrl;
  return ctrl && !alt;  // kCtrl
}

// The modifiers of a key message: Alt from the message itself (bit 29 of a
// system key), Ctrl from the keyboard state that came with it.
unsigned modsOf(UINT msg, LPARAM lParam) {
  unsigned mods = kNoMods;
  if (msg == WM_SYSKEYDOWN && (lParam & (1 << 29))) mods |= kAlt;
  if (GetKeyState(VK_CONTROL) < 0) mods |= kCtrl;
  return mods;
}

void onMouseMove(LPARAM lParam) {
  if (!picker.tracking) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, picker.hwnd, 0};
    TrackMouseEvent(&track);
    picker.tracking = true;
  }
  // Windows also sends a move when the popup appears under a resting pointer
  // or its content changes; only a real move of the pointer selects.
  POINT screen{static_cast<LONG>(mouseX(lParam)), static_cast<LONG>(mouseY(lParam))};
  ClientToScreen(picker.hwnd, &screen);
  if (screen.x == picker.pointer.x && screen.y == picker.pointer.y) return;
  picker.pointer = screen;
  const int64_t i = tileAt(mouseX(lParam), mouseY(lParam), layout(picker), picker);
  if (i == picker.hover) return;
  picker.hover = i;
  const bool moved = i >= 0 && i != picker.sel;
  if (i >= 0) picker.sel = i;  // hovering selects; leaving the tiles keeps the selection
  picker.repaint();
  if (moved) pickeracc::selectionMoved();
}

void onLeftButtonDown(LPARAM lParam) {
  const int64_t x = mouseX(lParam), y = mouseY(lParam);
  if (!inPanel(x, y, picker)) {
    picker.hide();  // a click on the rim
    return;
  }
  picker.flushFilter();  // the tile under the pointer is one of the box's results
  const layoutT L = layout(picker);
  const int64_t k = chipAt(x, y, L, picker);
  if (k >= 0) {
    picker.clickChip(static_cast<size_t>(k));
  } else {
    picker.pick(tileAt(x, y, L, picker));
  }
}

void onWheel(WPARAM wParam, LPARAM lParam) {
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ScreenToClient(picker.hwnd, &p);
  const int64_t before = picker.sel;
  wheel(picker, p.x, p.y, GET_WHEEL_DELTA_WPARAM(wParam));
  picker.repaint();
  if (picker.sel != before) pickeracc::selectionMoved();
}

}  // namespace

void pickerT::move(int64_t delta) {
  if (results.empty()) return;
  const int64_t before = sel;
  moveSelection(*this, delta);
  repaint();
  if (sel != before) pickeracc::selectionMoved();
}

bool pickerT::key(WPARAM vk, unsigned mods) {
  const layoutT L = layout(*this);
  const int64_t page = pageSize(L);
  for (const KeyRow& row : kKeys) {
    if (!matches(row, vk, mods)) continue;
    switch (row.action) {
      case KeyAction::Pick:
        flushFilter();
        pick(sel);
        break;
      case KeyAction::Hide: hide(); break;
      case KeyAction::PageUp: move(-page); break;
      case KeyAction::PageDown: move(page); break;
      case KeyAction::Left: move(-1); break;
      case KeyAction::Up: move(-L.cols); break;
      case KeyAction::Right: move(1); break;
      case KeyAction::Down: move(L.cols); break;
      case KeyAction::NextCategory: stepCategory(1); break;
      case KeyAction::PreviousCategory: stepCategory(-1); break;
      case KeyAction::AllCategories: setCategory(-1); break;
      case KeyAction::FavouritesOnly: toggleFavOnly(); break;
      case KeyAction::RecentOnly: toggleRecentOnly(); break;
      case KeyAction::ToggleFavourite: toggleFavAt(sel); break;
    }
    return true;
  }
  return false;
}

LRESULT CALLBACK pickerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      picker.w = LOWORD(lParam);
      picker.h = HIWORD(lParam);
      picker.placeEdit();
      settle(layout(picker), picker);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) picker.hide();
      return 0;
    case WM_PAINT:
      picker.paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole client area
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (picker.key(wParam, modsOf(msg, lParam))) return 0;
      break;
    case WM_COMMAND:
      // Restarting the timer on every change filters once, after the last keystroke.
      if (HIWORD(wParam) == EN_CHANGE && reinterpret_cast<HWND>(lParam) == picker.edit) {
        picker.filterPending = true;
        SetTimer(hwnd, kSearchTimerId, kSearchDelayMs, nullptr);
      }
      return 0;
    case WM_TIMER:
      if (wParam == kSearchTimerId) {
        timing::begin(timing::kSearchSpan);
        KillTimer(hwnd, kSearchTimerId);
        const double start = timing::now();
        picker.refilter();
        if (timing::enabled()) timing::record("refilter[" + picker.query + "]", timing::now() - start);
      }
      return 0;
    case WM_CTLCOLOREDIT: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, colorRef(currentPalette.Text));
      SetBkColor(dc, colorRef(currentPalette.Bg));
      return reinterpret_cast<LRESULT>(brush(currentPalette.Bg));
    }
    case WM_MOUSEMOVE:
      onMouseMove(lParam);
      return 0;
    case WM_LBUTTONDOWN:
      onLeftButtonDown(lParam);
      return 0;
    case WM_RBUTTONUP:
      picker.toggleFavAt(tileAt(mouseX(lParam), mouseY(lParam), layout(picker), picker));
      return 0;
    case WM_MOUSEWHEEL:
      onWheel(wParam, lParam);
      return 0;
    case WM_MOUSELEAVE:
      picker.tracking = false;
      picker.hover = -1;
      picker.repaint();
      return 0;
    case WM_DPICHANGED:
      return 0;  // the popup keeps its size until the next show
    case WM_GETOBJECT:
      if (const LRESULT object = pickeracc::popupObject(wParam, lParam)) return object;
      break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Navigation keys act on the popup first, so Left and Right never move the caret.
      if (picker.key(wParam, modsOf(msg, lParam))) return 0;
      break;
    case WM_CHAR:
      // Enter, Esc and Ctrl+D's control character: no beep, nothing typed.
      if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == 'D' - '@') return 0;
      break;
    case WM_SYSCHAR:
      return 0;  // the popup has no menu: an Alt+letter must not beep or look for one
    case WM_MOUSEWHEEL:
      return SendMessageW(picker.hwnd, WM_MOUSEWHEEL, wParam, lParam);
    case WM_GETOBJECT:
      if (const LRESULT object = pickeracc::searchBoxObject(hwnd, wParam, lParam)) return object;
      break;
  }
  return CallWindowProcW(picker.editPrev, hwnd, msg, wParam, lParam);
}
