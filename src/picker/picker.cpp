// The popup's record and the operations that change it: creating, showing,
// hiding, filtering, chips, picking and favouriting.
#include "picker/picker.h"

#include <algorithm>

#include "desktop/app_state.h"
#include "desktop/clipboard.h"
#include "desktop/dpi.h"
#include "desktop/handles.h"
#include "desktop/helpers.h"
#include "desktop/paste.h"
#include "desktop/toolkit.h"
#include "desktop/tray.h"
#include "picker/accessible.h"
#include "picker/spoken.h"
#include "prefs/favorites.h"
#include "prefs/recent.h"

pickerT picker;

namespace {

constexpr DWORD kPopupExStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
constexpr DWORD kPopupStyle = WS_POPUP | WS_CLIPCHILDREN;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
static_assert(kPopupExStyle == 0x80088 && kPopupStyle == 0x82000000 && kEditStyle == 0x50000080);
constexpr BYTE kOpacity = 235;
constexpr int kEditId = 100;

const Index* catalogue() { return app::index.get(); }

// The favourites that the current catalogue holds.
int64_t favouritesShown() {
  const Index* idx = catalogue();
  if (!idx) return 0;
  return std::ranges::count_if(app::favs, [idx](const std::string& t) { return !idx->byText.find(t).empty(); });
}

// A font of its own with the same description, which no cache reset deletes.
GdiFont copyOf(HFONT cached) {
  LOGFONTW description{};
  GetObjectW(cached, sizeof description, &description);
  return GdiFont(CreateFontIndirectW(&description));
}

}  // namespace

void pickerT::create() {
  registerClass(kPopupClass, pickerProc, nullptr, nullptr);
  hwnd = createWindow(kPopupExStyle, kPopupClass, "Tindrel", kPopupStyle, 0, 0, 400, 300, nullptr, nullptr);
  SetLayeredWindowAttributes(hwnd, 0, kOpacity, LWA_ALPHA);
  edit = createWindow(0, "EDIT", "", kEditStyle, 0, 0, 10, 10, hwnd,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)));
  editPrev = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&editProc)));
  measureChips();
  refilter();
}

void pickerT::show() {
  const HWND fg = GetForegroundWindow();
  if (fg == nullptr || (fg != hwnd && !app::isOwnWindow(fg))) target = fg;

  HMONITOR monitor;
  if (app::settings.OpenOnCursorMonitor) {
    POINT p{};
    GetCursorPos(&p);
    monitor = monitorAt(p.x, p.y);
  } else {
    monitor = MonitorFromWindow(target, MONITOR_DEFAULTTONEAREST);
  }
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  const rect work{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};

  if (const int64_t d = monitorDPI(monitor); d != dpi) {
    dpi = d;
    GdiFont boxFont = copyOf(font(kUiFace, static_cast<int>(S(16, dpi)), false));
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(boxFont.get()), 0);
    editFont = std::move(boxFont);  // the box has let go of the old copy
    measureChips();
  }

  // The pointer rests where it is now; the move Windows sends as the popup appears under it selects nothing.
  GetCursorPos(&pointer);

  const rect r = popupRect(work, dpi);
  SetWindowPos(hwnd, app::settings.AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, r.L, r.T, r.R - r.L, r.B - r.T,
               SWP_SHOWWINDOW);
  SetForegroundWindow(hwnd);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  repaint();
}

void pickerT::hide() {
  if (!IsWindowVisible(hwnd)) return;
  ShowWindow(hwnd, SW_HIDE);
  back.release();
  hiddenAt = ticks();
}

void pickerT::toggle() {
  if (IsWindowVisible(hwnd)) {
    hide();
    return;
  }
  // Unsigned difference: stays right across the tick counter's wrap-around.
  if (static_cast<uint32_t>(ticks() - hiddenAt) > kToggleGuardMs) show();
}

void pickerT::refilter() {
  query = windowText(edit);
  std::string_view category;
  const Index* idx = catalogue();
  const int64_t cats = idx ? static_cast<int64_t>(idx->Cats.size()) : 0;
  if (cat < 0 || cat >= cats)
    cat = -1;
  else
    category = idx->Cats[cat].Name;
  if (!recentChip) recentOnly = false;
  if (!idx) {
    results.clear();
  } else if (recentOnly) {
    // The same set as the chips and the query give without it, in the order of the picks.
    Positions found = idx->FilterFav(query, category, app::favs, favOnly);
    std::ranges::sort(found);
    results = recentPositions(*idx, found, app::recent);
  } else {
    results = idx->FilterFav(query, category, app::favs, favOnly, app::settings.BestMatchesFirst);
  }
  n = static_cast<int64_t>(results.size());
  filterPending = false;
  limit = kFirstLimit;
  sel = 0;
  hover = -1;
  scroll = 0;
  repaint();
  pickeracc::listChanged();
}

std::string pickerT::chipLabel(size_t k) const {
  if (k == 0) return "\u2605 favorites  " + std::to_string(favouritesShown());
  if (k < firstCategoryChip()) return "\u25f7 recent  " + std::to_string(recentShown(*catalogue(), app::recent));
  const Category& c = catalogue()->Cats[k - firstCategoryChip()];
  return std::string(c.Name) + " " + std::to_string(c.Count);
}

bool pickerT::chipActive(size_t k) const {
  if (k == 0) return favOnly;
  if (k < firstCategoryChip()) return recentOnly;
  return cat == static_cast<int64_t>(k - firstCategoryChip());
}

void pickerT::measureChips() {
  const Index* idx = catalogue();
  recentChip = idx && app::settings.RememberRecent && recentShown(*idx, app::recent) > 0;
  const size_t chips = idx ? idx->Cats.size() + firstCategoryChip() : 1;
  const HFONT f = font(kUiFace, static_cast<int>(S(13, dpi)), false);
  std::vector<int64_t> widths;
  widths.reserve(chips);
  {
    const WindowDC screen(nullptr);
    for (size_t k = 0; k < chips; ++k) widths.push_back(textWidth(screen.get(), f, chipLabel(k)));
  }
  chipPositions(*this, widths);
}

void pickerT::catalogueReplaced() {
  cat = -1;
  chipScroll = 0;
  measureChips();
  refilter();
}

void pickerT::placeEdit() {
  const rect r = editPlacement(layout(*this), dpi);
  MoveWindow(edit, r.L, r.T, r.R - r.L, r.B - r.T, TRUE);
}

void pickerT::flushFilter() {
  if (!filterPending) return;
  if (hwnd) KillTimer(hwnd, kSearchTimerId);
  refilter();
}

void pickerT::pick(int64_t i) {
  if (i < 0 || i >= static_cast<int64_t>(results.size())) return;
  const Entry& entry = catalogue()->Entries[results[i]];
  const std::string text(entry.T);
  // Put back after the paste, so only when one follows.
  const bool restore = app::settings.PasteAfterPick && app::settings.RestoreClipboard;
  cancelPaste();  // an earlier pick still waiting for its paste pastes nothing now
  if (!setClipboard(text, restore)) {
    // The popup stays, so the user can try again; pasting would insert the old clipboard.
    balloon("Could not copy", "The clipboard is in use by another program. Try again.", kBalloonWarning);
    pickeracc::announce("Could not copy: the clipboard is in use by another program", true);
    return;
  }
  hide();
  if (target) SetForegroundWindow(target);
  recordPick(text);  // before the announcement, which a refilter would clear
  if (app::settings.PasteAfterPick) {
    SetTimer(app::msgHwnd, kPasteTimerId, kPasteDelayMs, nullptr);
    pickeracc::announceQuietly(pickAnnouncement("Pasted", entry));
  } else {
    pickeracc::announce(pickAnnouncement("Copied", entry), true);
  }
}

void pickerT::toggleFavAt(int64_t i) {
  if (i < 0 || i >= static_cast<int64_t>(results.size())) return;
  const int64_t entry = results[i];
  const std::string text(catalogue()->Entries[entry].T);
  app::setFavorites(toggleFavorite(app::favs, text));
  if (const Status saved = saveFavorites(favoritesPath(), app::favs); !saved)
    balloon("Could not save favorites", saved.error().message, kBalloonWarning);
  const int64_t keptScroll = scroll, keptSel = sel, keptLimit = limit;
  measureChips();
  refilter();
  limit = std::max(limit, keptLimit);  // the tiles drawn before stay drawn
  scroll = keptScroll;
  sel = std::max<int64_t>(0, std::min<int64_t>(keptSel, n - 1));
  settle(layout(*this), *this);
  if (const auto at = std::ranges::find(results, entry); at != results.end())
    pickeracc::favouriteToggled(at - results.begin());
}

void pickerT::recordPick(std::string_view text) {
  if (!app::settings.RememberRecent) return;
  app::recent = addRecent(app::recent, text);
  // The pick is done whatever happens here; a folder that cannot be written
  // would otherwise warn again at every pick.
  if (const Status saved = saveRecent(recentPath(), app::recent); !saved && !recentSaveWarned) {
    recentSaveWarned = true;
    balloon("Could not save recent picks", saved.error().message, kBalloonWarning);
  }
  measureChips();  // the chip's count, or the chip itself after the first pick
  if (recentOnly) refilter();
}

void pickerT::rememberRecentChanged() {
  if (!app::settings.RememberRecent) {
    app::recent.clear();
    if (const Status gone = forgetRecent(recentPath()); !gone)
      balloon("Could not delete recent picks", gone.error().message, kBalloonWarning);
  }
  measureChips();
  refilter();
}

// The chips' state changes are announced here, so that clicks, keys and a
// screen reader's default action all say them.
void pickerT::toggleFavOnly() {
  favOnly = !favOnly;
  refilter();
  pickeracc::chipToggled(0);
}

void pickerT::toggleRecentOnly() {
  if (!recentChip) return;
  recentOnly = !recentOnly;
  refilter();
  pickeracc::chipToggled(1);
}

void pickerT::clickChip(size_t k) {
  if (k == 0)
    toggleFavOnly();
  else if (k < firstCategoryChip())
    toggleRecentOnly();
  else
    clickCategory(static_cast<int64_t>(k - firstCategoryChip()));
}

void pickerT::setCategory(int64_t c) {
  const int64_t was = cat;
  cat = c;
  refilter();
  if (cat >= 0) revealChip(*this, static_cast<size_t>(cat) + firstCategoryChip());
  if (was == cat) return;
  if (was >= 0) pickeracc::chipToggled(static_cast<size_t>(was) + firstCategoryChip());
  if (cat >= 0) pickeracc::chipToggled(static_cast<size_t>(cat) + firstCategoryChip());
}

void pickerT::clickCategory(int64_t c) { setCategory(cat == c ? -1 : c); }

void pickerT::stepCategory(int64_t delta) {
  const Index* idx = catalogue();
  const int64_t cats = idx ? static_cast<int64_t>(idx->Cats.size()) : 0;
  // Positions 0..cats-1 are the categories and cats is "all", so the steps wrap through it.
  const int64_t span = cats + 1;
  const int64_t from = cat < 0 ? cats : cat;
  const int64_t to = ((from + delta) % span + span) % span;
  setCategory(to == cats ? -1 : to);
}

void pickerT::repaint() {
  if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
}
