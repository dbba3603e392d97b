// The popup's window and search box driven by messages: the key table with its
// modifiers, hovering, and picks with a search still pending or a busy clipboard.
// Ctrl comes from this thread's keyboard state (SetKeyboardState), which
// GetKeyState reads; Alt from the system key messages' own context bit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "clipboard_support.h"
#include "desktop/app_state.h"
#include "desktop/handles.h"
#include "desktop/helpers.h"
#include "picker/accessible.h"
#include "picker/picker.h"
#include "support/temp_config.h"

namespace {

// n entries "k0".."k<n-1>", spread in turn over the categories named.
std::string catalogueOf(int n, const std::vector<std::string>& cats) {
  // Category blocks are consecutive: entry i takes cats[i * size / n]. For 60 entries and three
  // categories, k0..k19 are alpha, k20..k39 beta and k40..k59 gamma, since 20 * 3 / 60 = 1.
  std::string json = "[";
  for (int i = 0; i < n; ++i)
    json += (i ? "," : "") + std::string(R"({"t":"k)") + std::to_string(i) + R"(","c":")" +
            cats[i * cats.size() / n] + R"(","g":["fixture"],"l":[]})";
  return json + "]";
}

// Sets both the generic and the left Ctrl entries. Every other key reads as up, because the whole
// state is replaced.
void holdCtrl(bool down) {
  BYTE state[256] = {};
  if (down) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
  SetKeyboardState(state);
}

// Returns empty when the clipboard cannot be opened or holds no Unicode text. The text is read up
// to its first null.
std::wstring clipboardText() {
  const OpenClipboardScope clipboard(nullptr);
  if (!clipboard.is_open()) return {};
  const HANDLE block = GetClipboardData(CF_UNICODETEXT);
  if (!block) return {};
  const GlobalLockScope lock(block);
  return lock.data() ? std::wstring(static_cast<const wchar_t*>(lock.data())) : std::wstring{};
}

class PickerInput : public testing::Test {
 protected:
  // A plain hidden STATIC popup serves as msgHwnd, so the timers a pick sets on it have a window
  // to belong to.
  void SetUp() override {
    app::hInstance = GetModuleHandleW(nullptr);
    app::msgHwnd = createWindow(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);
    app::settings = Settings{};
    app::setFavorites({});
    app::recent = {};
  }
  // The popup is destroyed before the picker record is reset, since the record holds its handle.
  void TearDown() override {
    holdCtrl(false);
    if (picker.hwnd) DestroyWindow(picker.hwnd);
    picker = pickerT{};
    DestroyWindow(app::msgHwnd);
    app::msgHwnd = nullptr;
  }
  // The picker is created at 96 DPI and resized to 1100 × 700. The check on picker.w shows the
  // resize reached the picker, so layouts and tile positions in the tests are at a known size.
  void open(int entries, const std::vector<std::string>& cats = {"alpha", "beta", "gamma"}) {
    auto idx = loadIndex(catalogueOf(entries, cats));
    ASSERT_TRUE(idx) << idx.error().message;
    app::index = std::move(*idx);
    picker = pickerT{};
    picker.dpi = 96;
    picker.create();
    ASSERT_NE(picker.edit, nullptr);
    SetWindowPos(picker.hwnd, nullptr, 0, 0, 1100, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(picker.w, 1100);
  }
  // A key as the search box receives it: Alt keys as system keys with the context bit.
  static void press(WPARAM vk, bool alt, bool ctrl) {
    holdCtrl(ctrl);
    // lParam's low bits hold the repeat count of 1, and bit 29 is the context code that marks Alt
    // as held.
    SendMessageW(picker.edit, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, alt ? (1 << 29) | 1 : 1);
    holdCtrl(false);
  }
  // The centre of a tile in client coordinates, packed for mouse messages.
  static LPARAM at(int64_t tile) {
    const rect r = tileRect(tile, layout(picker), picker);
    return MAKELPARAM((r.L + r.R) / 2, (r.T + r.B) / 2);
  }
  const TempConfig config;
};

TEST_F(PickerInput, ChipAndFavouriteKeys) {
  struct Case {
    const char* name;
    int64_t cat;
    bool favOnly;
    Favorites favs;
    int64_t sel;
    WPARAM vk;
    bool alt, ctrl;
    int64_t wantCat;
    bool wantFavOnly;
    Favorites wantFavs;
    int64_t wantSel;
    // The recent chip: the picks stored, whether it is on, and after the key.
    Recent recent = {};
    bool recentOnly = false;
    bool wantRecentOnly = false;
    const char* wantFirst = nullptr;  // the first tile's text, where it matters
  };
  // cat -1 is "all", and 0..2 are alpha, beta and gamma. Alt+Right from 2 and Alt+Left from 0 both
  // wrap to all. With recent picks k25 and k5, moving from all to alpha leaves only k5, and beta
  // (cat 1) shows only k25 of k5 and k25.
  const Case cases[] = {
      {"Alt+Right from all: the first category", -1, false, {}, 4, VK_RIGHT, true, false, 0, false, {}, 0},
      {"Alt+Right: the next category", 0, false, {}, 0, VK_RIGHT, true, false, 1, false, {}, 0},
      {"Alt+Right past the last chip: all", 2, false, {}, 0, VK_RIGHT, true, false, -1, false, {}, 0},
      {"Alt+Left from all: the last category", -1, false, {}, 0, VK_LEFT, true, false, 2, false, {}, 0},
      {"Alt+Left before the first chip: all", 0, false, {}, 0, VK_LEFT, true, false, -1, false, {}, 0},
      {"Alt+Home: all", 1, true, {"k1"}, 0, VK_HOME, true, false, -1, true, {"k1"}, 0},
      {"Alt+F: favourites only", 1, false, {}, 3, 'F', true, false, 1, true, {}, 0},
      {"Alt+F again: everything", -1, true, {}, 0, 'F', true, false, -1, false, {}, 0},
      {"Ctrl+D adds the selected tile", -1, false, {}, 3, 'D', false, true, -1, false, {"k3"}, 3},
      {"Ctrl+D removes it again", -1, false, {"k3"}, 0, 'D', false, true, -1, false, {}, 0},
      {"Ctrl+D with no results does nothing", -1, true, {}, 0, 'D', false, true, -1, true, {}, 0},
      {"Plain D is typing", -1, false, {}, 3, 'D', false, false, -1, false, {}, 3},
      {"Ctrl+Alt+Right (AltGr) is the box's", 1, false, {}, 3, VK_RIGHT, true, true, 1, false, {}, 3},
      {"Plain Right still moves the selection", 1, false, {}, 3, VK_RIGHT, false, false, 1, false, {}, 4},
      {"Alt+R: the recent picks, latest first", -1, false, {}, 3, 'R', true, false, -1, false, {}, 0,
       {"k5", "k2"}, false, true, "k5"},
      {"Alt+R again: everything", -1, false, {}, 1, 'R', true, false, -1, false, {}, 0, {"k5", "k2"}, true, false, "k0"},
      {"Alt+R in a category: its recent picks", 1, false, {}, 0, 'R', true, false, 1, false, {}, 0,
       {"k5", "k25"}, false, true, "k25"},
      {"Alt+R without recent picks does nothing", -1, false, {}, 3, 'R', true, false, -1, false, {}, 3},
      {"Alt+F on recent: the favourite recent picks", -1, false, {"k2"}, 0, 'F', true, false, -1, true, {"k2"}, 0,
       {"k5", "k2"}, true, true, "k2"},
      {"Alt+Right on recent: the category's recent picks", -1, false, {}, 0, VK_RIGHT, true, false, 0, false, {}, 0,
       {"k25", "k5"}, true, true, "k5"},
  };
  open(60);
  // Favourites and recent picks are set before measureChips, because the chips depend on them.
  // refilter runs before sel is set, so the selection indexes the row's own results.
  for (const Case& c : cases) {
    app::setFavorites(c.favs);
    app::recent = c.recent;
    picker.measureChips();
    picker.cat = c.cat;
    picker.favOnly = c.favOnly;
    picker.recentOnly = c.recentOnly;
    picker.refilter();
    picker.sel = c.sel;
    press(c.vk, c.alt, c.ctrl);
    EXPECT_EQ(picker.cat, c.wantCat) << c.name;
    EXPECT_EQ(picker.favOnly, c.wantFavOnly) << c.name;
    EXPECT_EQ(picker.recentOnly, c.wantRecentOnly) << c.name;
    EXPECT_EQ(app::favs, c.wantFavs) << c.name;
    EXPECT_EQ(picker.sel, c.wantSel) << c.name;
    if (c.wantFirst) {
      ASSERT_FALSE(picker.results.empty()) << c.name;
      EXPECT_EQ(app::index->Entries[picker.results[0]].T, c.wantFirst) << c.name;
    }
  }
  // The last Ctrl+D row removed k3, so the saved file is an empty list.
  EXPECT_EQ(config.read("favorites.json"), "[]") << "each Ctrl+D saved";
}

// What assistive technology hears: state changes of the chips and name changes
// of the grid's items, as an outside watcher's hook gets them.
struct HeardEvent {
  DWORD event;
  LONG object, child;
  bool operator==(const HeardEvent&) const = default;
};
std::vector<HeardEvent> heard;
// Only events from the popup's chip strip and grid are kept. Other events from this process are
// ignored.
void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  if (hwnd == picker.hwnd && (object == pickeracc::kChipsObject || object == pickeracc::kGridObject))
    heard.push_back({event, object, child});
}
// An out-of-context hook is called through this thread's message queue. Draining the queue before
// clearing drops earlier events; draining it after the action collects the ones the action caused.
std::vector<HeardEvent> heardAfter(auto&& action) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  heard.clear();
  action();
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  return heard;
}

TEST_F(PickerInput, ChipAndFavouriteKeysAreAnnounced) {
  open(60);
  ShowWindow(picker.hwnd, SW_SHOWNA);
  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, onEvent,
                                             GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  // Chip k is reported as child k + 1, since child 0 is the strip itself. chip(0) here is the
  // favourites chip, which Alt+F turns on and off.
  const auto chip = [](LONG k) { return HeardEvent{EVENT_OBJECT_STATECHANGE, pickeracc::kChipsObject, k + 1}; };
  const auto renamed = [](LONG child) { return HeardEvent{EVENT_OBJECT_NAMECHANGE, pickeracc::kGridObject, child}; };
  using Events = std::vector<HeardEvent>;
  EXPECT_EQ(heardAfter([] { press(VK_RIGHT, true, false); }), Events{chip(1)}) << "all to the first category";
  EXPECT_EQ(heardAfter([] { press(VK_RIGHT, true, false); }), (Events{chip(1), chip(2)}))
      << "the first chip goes off, the second on";
  EXPECT_EQ(heardAfter([] { press(VK_HOME, true, false); }), Events{chip(2)});
  EXPECT_EQ(heardAfter([] { press('F', true, false); }), Events{chip(0)});
  EXPECT_EQ(heardAfter([] { press('F', true, false); }), Events{chip(0)});
  picker.sel = 3;
  EXPECT_EQ(heardAfter([] { press('D', false, true); }), Events{renamed(1)})
      << "the new favourite, pinned first, is the grid's first item";
  // Recent picks add the recent chip at index 1. From then on, the categories' chips start at
  // index 2.
  app::recent = {"k5"};
  picker.measureChips();
  EXPECT_EQ(heardAfter([] { press('R', true, false); }), Events{chip(1)}) << "the recent chip";
  EXPECT_EQ(heardAfter([] { press(VK_RIGHT, true, false); }), Events{chip(2)})
      << "the categories' chips come after it";
  UnhookWinEvent(hook);
  // The new name itself is read from outside the process by the end-to-end test.
}

// A pick goes to the front of the recent picks and recent.json, and brings the
// recent chip after the favourites chip; with "remember recent picks" off
// nothing is kept, and a folder that cannot be written loses neither the pick
// nor the list in memory.
TEST_F(PickerInput, PicksAreRememberedWhenTheSettingIsOn) {
  open(60);
  // With no target window, the pick only copies. pickTile kills the paste timer at once, so no
  // paste follows.
  picker.target = nullptr;
  const auto pickTile = [](int64_t i) {
    ShowWindow(picker.hwnd, SW_SHOWNA);
    picker.pick(i);
    KillTimer(app::msgHwnd, kPasteTimerId);
    EXPECT_FALSE(IsWindowVisible(picker.hwnd)) << "picked " << i;
  };
  ASSERT_FALSE(picker.recentChip);
  pickTile(2);
  pickTile(5);
  // Picking k2 again moves it to the front instead of adding it twice, so the list stays k2, k5.
  pickTile(2);
  EXPECT_EQ(app::recent, (Recent{"k2", "k5"}));
  EXPECT_EQ(config.read("recent.json"), R"(["k2","k5"])");
  EXPECT_TRUE(picker.recentChip);
  EXPECT_EQ(picker.chipLabel(1), "\u25f7 recent  2");
  EXPECT_EQ(picker.chipLabel(2), "alpha 20") << "the categories follow it";
  EXPECT_EQ(picker.chipX.size(), 5u);

  const rect chip = chipRect(1, layout(picker), picker);
  // A click at the centre of chip 1, which is the recent chip now.
  SendMessageW(picker.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((chip.L + chip.R) / 2, (chip.T + chip.B) / 2));
  ASSERT_TRUE(picker.recentOnly) << "a click on the recent chip";
  EXPECT_EQ(picker.results, (Positions{2, 5}));
  pickTile(1);
  // Picking k5 (tile 1 of 2, 5) moves it to the front, and the open recent view shows the new
  // order.
  EXPECT_EQ(picker.results, (Positions{5, 2})) << "the open recent view follows the pick";

  app::settings.RememberRecent = false;
  pickTile(0);
  EXPECT_EQ(app::recent, (Recent{"k5", "k2"}));
  EXPECT_EQ(config.read("recent.json"), R"(["k5","k2"])");

  app::settings.RememberRecent = true;
  picker.clickChip(1);  // off again: all the entries
  // A file put where the folder was makes the save fail. The pick is still copied and kept in
  // memory, and recentSaveWarned is set.
  std::filesystem::remove_all(config.dir());
  std::ofstream(config.dir()) << "a file where the folder was: nothing can be saved";
  pickTile(7);
  EXPECT_EQ(clipboardText(), L"k7");
  EXPECT_EQ(app::recent.front(), "k7");
  EXPECT_TRUE(picker.recentSaveWarned);
}

// Turning "remember recent picks" off deletes the list and its file, and the
// recent chip with it; the view it showed goes back to everything.
TEST_F(PickerInput, TurningRememberRecentOffForgetsThePicks) {
  // The backup holds text that is not valid JSON, so it is cleared along with the main file.
  config.write("recent.json", R"(["k3"])");
  config.write("recent.json.bak", "[");
  app::recent = {"k3"};
  open(60);
  ASSERT_TRUE(picker.recentChip);
  press('R', true, false);
  ASSERT_TRUE(picker.recentOnly);
  app::settings.RememberRecent = false;
  picker.rememberRecentChanged();
  EXPECT_TRUE(app::recent.empty());
  EXPECT_FALSE(picker.recentChip);
  EXPECT_FALSE(picker.recentOnly);
  EXPECT_EQ(picker.n, 60);
  EXPECT_EQ(config.read("recent.json"), "<unreadable>");
  EXPECT_EQ(config.read("recent.json.bak"), "<unreadable>");
}

TEST_F(PickerInput, KeyboardCategoryScrollsTheChipStripToIt) {
  std::vector<std::string> cats;
  // Twenty categories with 12-letter names make the chip strip far wider than the 1100-pixel
  // popup.
  for (char c = 'a'; c <= 't'; ++c) cats.push_back(std::string(12, c));
  open(200, cats);
  press(VK_LEFT, true, false);  // from all to the last chip, far beyond the strip's right end
  ASSERT_EQ(picker.cat, 19);
  const layoutT L = layout(picker);
  // Without a recent chip, category k has chip k + 1, so category 19 has chip 20.
  const rect last = chipRect(20, L, picker);
  EXPECT_GT(picker.chipScroll, 0);
  EXPECT_LE(last.R, L.chips.R);
  EXPECT_GE(last.L, L.chips.L);
  press(VK_RIGHT, true, false);  // all: the strip stays
  press(VK_RIGHT, true, false);  // the first chip again
  EXPECT_EQ(picker.cat, 0);
  EXPECT_EQ(picker.chipScroll, picker.chipX[1]) << "scrolled back just to the first category's chip";
}

TEST_F(PickerInput, AltLettersAndCtrlDNeitherBeepNorType) {
  open(60);
  SetWindowTextW(picker.edit, L"k1");
  EXPECT_EQ(SendMessageW(picker.edit, WM_SYSCHAR, 'f', (1 << 29) | 1), 0);
  // 'D' - '@' is 4, the control character that Ctrl+D produces as WM_CHAR.
  EXPECT_EQ(SendMessageW(picker.edit, WM_CHAR, 'D' - '@', 1), 0);
  EXPECT_EQ(windowText(picker.edit), "k1");
}

// The limit has grown past its start to 1400, to reach selection 1300. The toggle must keep the
// limit, selection and scroll, so the selected tile stays drawn.
TEST_F(PickerInput, FavouriteToggleKeepsTheGrownLimit) {
  open(1500);
  picker.limit = 1400;
  picker.sel = 1300;
  picker.scroll = 19500;
  picker.toggleFavAt(1300);
  EXPECT_EQ(picker.limit, 1400);
  EXPECT_EQ(picker.sel, 1300);
  EXPECT_LT(picker.sel, drawable(picker)) << "the selection is drawn";
  EXPECT_EQ(picker.scroll, 19500);
}

TEST_F(PickerInput, EnterAndClickWithASearchPendingPickFromTheNewResults) {
  open(60);
  picker.target = nullptr;
  ShowWindow(picker.hwnd, SW_SHOWNA);
  SetWindowTextW(picker.edit, L"k59");  // EN_CHANGE starts the search timer
  ASSERT_TRUE(picker.filterPending);
  press(VK_RETURN, false, false);
  EXPECT_EQ(clipboardText(), L"k59");
  EXPECT_FALSE(picker.filterPending);

  ShowWindow(picker.hwnd, SW_SHOWNA);
  SetWindowTextW(picker.edit, L"k58");
  // The tile's position is taken while the search is still pending. The click must still pick from
  // the new results, which give k58.
  const LPARAM first = at(0);
  SendMessageW(picker.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, first);
  EXPECT_EQ(clipboardText(), L"k58");
}

TEST_F(PickerInput, HoverSelectsOnlyWhenThePointerMoves) {
  open(60);
  // Screen coordinates of tile 4's centre, recorded as if the popup had found the pointer resting
  // there.
  POINT resting{static_cast<LONG>(LOWORD(at(4))), static_cast<LONG>(HIWORD(at(4)))};
  ClientToScreen(picker.hwnd, &resting);
  picker.pointer = resting;  // where show found the pointer
  SendMessageW(picker.hwnd, WM_MOUSEMOVE, 0, at(4));
  EXPECT_EQ(picker.sel, 0) << "the popup appeared under a resting pointer";
  SendMessageW(picker.hwnd, WM_MOUSEMOVE, 0, at(5));
  EXPECT_EQ(picker.sel, 5);
  picker.sel = 0;
  SendMessageW(picker.hwnd, WM_MOUSEMOVE, 0, at(5));
  EXPECT_EQ(picker.sel, 0) << "a repeated move at the same place";
}

TEST_F(PickerInput, FailedCopyKeepsThePopupAndPastesNothing) {
  open(60);
  ShowWindow(picker.hwnd, SW_SHOWNA);
  {
    // Holding the clipboard open makes the copy fail. The scope ends before the second pick, which
    // frees the clipboard again.
    const ClipboardHolder holder;
    ASSERT_TRUE(holder.held());
    picker.pick(2);
  }
  EXPECT_TRUE(IsWindowVisible(picker.hwnd));
  EXPECT_EQ(picker.sel, 0);
  EXPECT_FALSE(KillTimer(app::msgHwnd, kPasteTimerId)) << "no paste was scheduled";

  picker.pick(2);  // the clipboard is free again
  EXPECT_FALSE(IsWindowVisible(picker.hwnd));
  EXPECT_TRUE(KillTimer(app::msgHwnd, kPasteTimerId));
}

}  // namespace

// The popup follows "Best matches first": a whole-word match comes before one
// inside another word, and turning the setting off brings back catalogue order.
TEST_F(PickerInput, BestMatchesFirstOrdersThePopup) {
  // Three entries in one category whose tags hold "happy" inside a word, at the start of a word,
  // and as the whole word, in that catalogue order.
  auto idx = loadIndex(R"([{"t":"inside","c":"x","g":["unhappy"],"l":[]},)"
                       R"({"t":"start","c":"x","g":["happyish"],"l":[]},)"
                       R"({"t":"whole","c":"x","g":["happy"],"l":[]}])");
  ASSERT_TRUE(idx) << idx.error().message;
  app::index = std::move(*idx);
  picker = pickerT{};
  picker.dpi = 96;
  picker.create();
  SetWindowTextW(picker.edit, L"happy");
  const auto texts = [] {
    std::vector<std::string> out;
    for (const int64_t i : picker.results) out.emplace_back(app::index->Entries[i].T);
    return out;
  };
  const std::vector<std::string> ranked{"whole", "start", "inside"}, fileOrder{"inside", "start", "whole"};
  for (const bool best : {true, false}) {
    app::settings.BestMatchesFirst = best;
    picker.refilter();
    EXPECT_EQ(texts(), best ? ranked : fileOrder) << "best matches first: " << best;
  }
}
