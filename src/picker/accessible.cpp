/*
 * Presents the picker popup to assistive technology through three acc::Node objects: the client
 * area with four children, the chip strip as a tool bar and the grid as a list of the tiles now in
 * view. Every node reads the global picker and catalogue when asked, so nothing is cached between
 * queries. popupObject hands the nodes out for WM_GETOBJECT, and the event functions raise
 * WinEvents under the same object ids after the popup changes. The announcement string, while set,
 * replaces the status line's text.
 */
#include "picker/accessible.h"

#include <algorithm>

#include "desktop/accessible.h"
#include "desktop/app_state.h"
#include "desktop/system_api.h"
#include "picker/picker.h"
#include "picker/spoken.h"

namespace pickeracc {
namespace {

const Index* catalogue() { return app::index.get(); }

// Accessible locations are screen rects, so client rects are shifted by the screen position of the
// client origin.
RECT onScreen(const rect& r) {
  POINT origin{0, 0};
  ClientToScreen(picker.hwnd, &origin);
  return RECT{r.L + origin.x, r.T + origin.y, r.R + origin.x, r.B + origin.y};
}

RECT windowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

bool shown() { return picker.hwnd && IsWindowVisible(picker.hwnd); }

// Result positions [first, end) of the tiles that can be seen, whole or in part.
struct VisibleTiles {
  int64_t first = 0, end = 0;
};
// rows counts each row whose top lies above the grid's bottom. With scroll 50, grid height 300,
// rowH 100, 4 columns and 30 drawable: rows = 449/100 = 4, first = 0, end = 16, so tiles 0 to 15,
// the last row cut off.
VisibleTiles visibleTiles() {
  if (!catalogue()) return {};
  const layoutT L = layout(picker);
  const int64_t D = drawable(picker), gridH = L.grid.B - L.grid.T;
  if (D == 0 || L.rowH <= 0) return {};
  const int64_t rows = (picker.scroll + gridH + L.rowH - 1) / L.rowH;
  const int64_t first = std::min(firstVisible(L, picker), D);
  return {first, std::clamp<int64_t>(rows * L.cols, first, D)};
}

// Where the popup is shown, its parts are visible; hidden, everything is.
long visibility() { return shown() ? 0 : STATE_SYSTEM_INVISIBLE; }

// Child ids 1..count map onto the visible range of result positions, so the same id names a
// different tile after a scroll.
class GridNode final : public acc::Node {
 public:
  bool alive() const override { return picker.hwnd && IsWindow(picker.hwnd); }
  HWND window() const override { return picker.hwnd; }
  long count() const override {
    const VisibleTiles v = visibleTiles();
    return static_cast<long>(v.end - v.first);
  }
  acc::Element element(long child) const override {
    const layoutT L = layout(picker);
    if (child == CHILDID_SELF)
      return {ROLE_SYSTEM_LIST, "Kaomoji", "", visibility() | STATE_SYSTEM_FOCUSABLE, onScreen(L.grid), ""};
    const int64_t i = visibleTiles().first + child - 1;
    const Entry& e = catalogue()->Entries[picker.results[static_cast<size_t>(i)]];
    long state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE | visibility();
    if (i == picker.sel) state |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
    // A tile cut by the grid's edge reports the part that shows.
    const rect t = tileRect(i, L, picker);
    const rect seen{t.L, std::max(t.T, L.grid.T), t.R, std::min(t.B, L.grid.B)};
    // What the tile's star shows.
    const std::string name = app::favSet.contains(e.T) ? tileName(e) + ", favourite" : tileName(e);
    return {ROLE_SYSTEM_LISTITEM, name, "", state, onScreen(seen), "Pick"};
  }
  IDispatch* parentObject() const override;
  long focus() const override { return selection(); }
  // A selected tile scrolled out of view has no child id, so no item is reported at all.
  long selection() const override {
    const LONG child = tileChild(picker.sel);
    return child > 0 ? child : -1;
  }
  long childAt(POINT p) const override {
    POINT c = p;
    ScreenToClient(picker.hwnd, &c);
    return tileChild(tileAt(c.x, c.y, layout(picker), picker));
  }
  bool doDefault(long child) override {
    const int64_t i = visibleTiles().first + child - 1;
    if (child <= 0) return false;
    picker.pick(i);
    return true;
  }
};

// Child k+1 is chip k: chip 0 the favourites, the categories from firstCategoryChip() on.
class ChipsNode final : public acc::Node {
 public:
  bool alive() const override { return picker.hwnd && IsWindow(picker.hwnd); }
  HWND window() const override { return picker.hwnd; }
  long count() const override {
    const Index* idx = catalogue();
    // Bounded by both the measured positions and the chips the catalogue implies, so element never
    // indexes past chipX or Cats when the two disagree.
    return idx ? static_cast<long>(std::min(picker.chipX.size(), idx->Cats.size() + picker.firstCategoryChip())) : 0;
  }
  acc::Element element(long child) const override {
    const layoutT L = layout(picker);
    if (child == CHILDID_SELF) return {ROLE_SYSTEM_TOOLBAR, "Categories", "", visibility(), onScreen(L.chips), ""};
    const size_t k = static_cast<size_t>(child - 1);
    const bool on = picker.chipActive(k);
    const rect r = chipRect(k, L, picker);
    long state = visibility() | (on ? STATE_SYSTEM_PRESSED : 0);
    // A chip wholly outside the strip is flagged offscreen and invisible; one cut by an edge
    // reports only its visible span.
    if (r.R <= L.chips.L || r.L >= L.chips.R) state |= STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_INVISIBLE;
    const rect seen{std::max(r.L, L.chips.L), r.T, std::min(r.R, L.chips.R), r.B};
    return {ROLE_SYSTEM_PUSHBUTTON, chipName(picker.chipLabel(k)), "", state, onScreen(seen), "Toggle"};
  }
  IDispatch* parentObject() const override;
  long childAt(POINT p) const override {
    POINT c = p;
    ScreenToClient(picker.hwnd, &c);
    const int64_t k = chipAt(c.x, c.y, layout(picker), picker);
    return k >= 0 ? static_cast<long>(k + 1) : -1;
  }
  bool doDefault(long child) override {
    if (child <= 0) return false;
    picker.clickChip(static_cast<size_t>(child - 1));  // the same as a click on the chip
    return true;
  }
};

GridNode gridNode;
ChipsNode chipsNode;
std::string announcement;  // said through the status line until the next filter

// kStatusChild comes from the header, where the events use it; count() must stay equal to the
// highest of the four ids.
class PopupNode final : public acc::Node {
 public:
  static constexpr long kSearchChild = 1, kChipsChild = 3, kGridChild = 4;

  bool alive() const override { return picker.hwnd && IsWindow(picker.hwnd); }
  HWND window() const override { return picker.hwnd; }
  long count() const override { return 4; }
  acc::Element element(long child) const override {
    switch (child) {
      case CHILDID_SELF:
        return {ROLE_SYSTEM_DIALOG, "Tindrel", "", visibility(), windowRect(picker.hwnd), ""};
      case kStatusChild: {
        // A set announcement wins over the picker's own status until listChanged clears it.
        const std::string text = announcement.empty() ? picker.status() : announcement;
        return {ROLE_SYSTEM_STATICTEXT, text, "", visibility() | STATE_SYSTEM_READONLY,
                onScreen(layout(picker).title), ""};
      }
      case kSearchChild:
        return {ROLE_SYSTEM_TEXT, "Search kaomoji", picker.query, visibility(), windowRect(picker.edit), ""};
      case kChipsChild:
        return chipsNode.element(CHILDID_SELF);
      default:
        return gridNode.element(CHILDID_SELF);
    }
  }
  // The chips and grid are navigated as objects of their own; the status line gets nullptr and
  // stays a simple element.
  IDispatch* childObject(long child) const override {
    if (child == kChipsChild) return acc::objectOf(chipsNode);
    if (child == kGridChild) return acc::objectOf(gridNode);
    if (child == kSearchChild) {
      IDispatch* edit = nullptr;
      // The box's client object, the one that carries its name.
      if (SUCCEEDED(AccessibleObjectFromWindow(picker.edit, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                               reinterpret_cast<void**>(&edit))))
        return edit;
    }
    return nullptr;
  }
  long focus() const override { return GetFocus() == picker.edit ? kSearchChild : -1; }
  long childAt(POINT p) const override {
    // The edit is a child window, so its screen rect is tested before the point is turned into
    // client coordinates for the layout.
    const RECT edit = windowRect(picker.edit);
    if (PtInRect(&edit, p)) return kSearchChild;
    POINT c = p;
    ScreenToClient(picker.hwnd, &c);
    const layoutT L = layout(picker);
    if (L.title.contains(c.x, c.y)) return kStatusChild;
    if (L.chips.contains(c.x, c.y)) return kChipsChild;
    if (L.grid.contains(c.x, c.y)) return kGridChild;
    return -1;
  }
};

PopupNode popupNode;

IDispatch* popupClient() { return acc::objectOf(popupNode); }

}  // namespace

IDispatch* GridNode::parentObject() const { return popupClient(); }
IDispatch* ChipsNode::parentObject() const { return popupClient(); }

LONG tileChild(int64_t i) {
  const VisibleTiles v = visibleTiles();
  return i >= v.first && i < v.end ? static_cast<LONG>(i - v.first + 1) : 0;
}

LRESULT popupObject(WPARAM wParam, LPARAM lParam) {
  // The object id is a 32-bit value and OBJID_CLIENT is negative; comparing the low half as LONG
  // matches it however the upper half of lParam was filled.
  switch (static_cast<LONG>(lParam)) {
    case OBJID_CLIENT: return acc::answer(wParam, acc::makeAccessible(popupNode));
    case kGridObject: return acc::answer(wParam, acc::makeAccessible(gridNode));
    case kChipsObject: return acc::answer(wParam, acc::makeAccessible(chipsNode));
    default: return 0;
  }
}

LRESULT searchBoxObject(HWND edit, WPARAM wParam, LPARAM lParam) {
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
  // The edit's standard object with its name fixed; a failed wrap returns 0 and the edit's own
  // procedure answers instead.
  IAccessible* object = acc::wrapStandard(edit, {[] { return std::string("Search kaomoji"); }, {}, 0});
  return object ? acc::answer(wParam, object) : 0;
}

void selectionMoved() {
  // No events for a hidden popup or a selection outside the view, where no child id could name it.
  if (!shown()) return;
  const LONG child = tileChild(picker.sel);
  if (child <= 0) return;
  // Focus and selection of the grid's item while the caret stays in the box:
  // what screen readers follow in a list driven from a search field.
  acc::notify(EVENT_OBJECT_SELECTION, picker.hwnd, kGridObject, child);
  acc::notify(EVENT_OBJECT_FOCUS, picker.hwnd, kGridObject, child);
}

void listChanged() {
  // Cleared first, so the status line's name change below reports the new list's status.
  announcement.clear();
  if (!picker.hwnd) return;
  acc::notify(EVENT_OBJECT_REORDER, picker.hwnd, kGridObject, CHILDID_SELF);
  acc::notify(EVENT_OBJECT_NAMECHANGE, picker.hwnd, OBJID_CLIENT, kStatusChild);
  selectionMoved();
}

void chipToggled(size_t k) {
  if (!picker.hwnd) return;
  acc::notify(EVENT_OBJECT_STATECHANGE, picker.hwnd, kChipsObject, static_cast<LONG>(k + 1));
}

void favouriteToggled(int64_t i) {
  const LONG child = tileChild(i);
  // A tile out of view has no item whose name could change.
  if (!shown() || child <= 0) return;
  acc::notify(EVENT_OBJECT_NAMECHANGE, picker.hwnd, kGridObject, child);
}

void announceQuietly(const std::string& text) {
  announcement = text;
  // The name change makes screen readers re-read the status child, which now returns this text.
  if (picker.hwnd) acc::notify(EVENT_OBJECT_NAMECHANGE, picker.hwnd, OBJID_CLIENT, kStatusChild);
}

void announce(const std::string& text, bool important) {
  announceQuietly(text);
  if (picker.hwnd) sysapi::uiaNotify(picker.hwnd, text, important);
}

}  // namespace pickeracc
