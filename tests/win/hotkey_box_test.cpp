// The hotkey capture box driven by messages, with the modifier keys held in this
// thread's keyboard state (SetKeyboardState), which GetKeyState reads.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "desktop/app_state.h"
#include "desktop/helpers.h"
#include "prefs/hotkey.h"
#include "settingsui/settings_state.h"

namespace {

// Replaces the whole 256-byte keyboard state, so any key not listed reads as up; 0x80 is the high
// bit that GetKeyState reports as down. An empty list releases everything, which TearDown and the
// end of the CurrentMods test use to leave no key held for later tests.
void hold(std::initializer_list<int> keys) {
  BYTE state[256] = {};
  for (const int k : keys) state[k] = 0x80;
  SetKeyboardState(state);
}

class HotkeyBox : public testing::Test {
 protected:
  // The settings classes are registered before the box is created, since CreateWindow fails for a
  // class name that is not registered. The box is a child of the parent window, with kHotkeyBoxId
  // passed through the menu argument as its control ID.
  void SetUp() override {
    app::hInstance = GetModuleHandleW(nullptr);
    registerSettingsClasses();
    // The box keeps its pending hotkey in the settings window's record.
    settingsui::settingsWindow = std::make_unique<settingsui::SettingsWindow>();
    parent = createWindow(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr, nullptr);
    box = createWindow(0, kHotkeyBoxClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 32, parent,
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(settingsui::kHotkeyBoxId)));
    ASSERT_NE(box, nullptr);
  }
  // The keys are released first, so the next test starts with an empty keyboard state. Destroying
  // the parent also destroys the child box, and only then is the settings record reset.
  void TearDown() override {
    hold({});
    if (IsWindow(parent)) DestroyWindow(parent);
    settingsui::settingsWindow.reset();
  }
  // Returns a reference, so a test both seeds and reads the record's pendingHotkey through it.
  std::string& pending() { return settingsui::settingsWindow->pendingHotkey; }
  HWND parent = nullptr;
  HWND box = nullptr;
};

// One row of the table: the keys held, and the modifier bits that currentMods should report for
// them.
struct Modifiers {
  std::initializer_list<int> held;
  uint32_t mods;
};

// Left and right Windows keys each give the one kModWin bit, and so does holding both. Keys that
// are not modifiers, such as 'K' and Left, give 0.
TEST(CurrentMods, ReadsEachModifierAndEitherWindowsKey) {
  const Modifiers cases[] = {
      {{}, 0},
      {{VK_CONTROL}, kModControl},
      {{VK_MENU}, kModAlt},
      {{VK_SHIFT}, kModShift},
      {{VK_LWIN}, kModWin},
      {{VK_RWIN}, kModWin},
      {{VK_LWIN, VK_RWIN}, kModWin},
      {{VK_CONTROL, VK_MENU, VK_SHIFT, VK_LWIN}, kModControl | kModAlt | kModShift | kModWin},
      {{'K', VK_LEFT}, 0},
  };
  for (const Modifiers& c : cases) {
    hold(c.held);
    EXPECT_EQ(settingsui::currentMods(), c.mods) << "held " << c.held.size() << " keys, expected " << c.mods;
  }
  hold({});
}

struct Press {
  std::initializer_list<int> held;
  UINT msg;
  WPARAM vk;
  const char* shows;  // nullptr: the pending hotkey stays as it was
};

// Accepted: a letter, F5 or Space with Alt, Ctrl or Win, or Shift with a function key. Refused: a
// key with no modifier, a letter with Shift alone, a bare modifier, navigation, Escape, Tab,
// Return, punctuation, numpad keys, Alt+F4 and every key-up.
TEST_F(HotkeyBox, AKeyCompletingACombinationBecomesThePendingHotkeyAndNothingElseDoes) {
  const Press cases[] = {
      {{VK_CONTROL, VK_MENU}, WM_KEYDOWN, 'K', "Ctrl+Alt+K"},
      {{VK_SHIFT, VK_CONTROL, VK_LWIN, VK_MENU}, WM_KEYDOWN, 'Z', "Ctrl+Alt+Shift+Win+Z"},
      {{VK_SHIFT}, WM_KEYDOWN, VK_F5, "Shift+F5"},
      {{VK_RWIN}, WM_KEYDOWN, 'X', "Win+X"},
      {{VK_MENU}, WM_SYSKEYDOWN, VK_F4, nullptr},  // closes the window instead
      {{VK_MENU}, WM_SYSKEYDOWN, VK_SPACE, "Alt+Space"},
      {{}, WM_KEYDOWN, 'K', nullptr},
      {{VK_SHIFT}, WM_KEYDOWN, 'K', nullptr},
      {{VK_CONTROL}, WM_KEYDOWN, VK_CONTROL, nullptr},
      {{VK_CONTROL}, WM_KEYDOWN, VK_LEFT, nullptr},
      {{}, WM_SYSKEYDOWN, VK_F10, nullptr},
      {{VK_CONTROL}, WM_KEYDOWN, VK_ESCAPE, nullptr},
      {{VK_CONTROL}, WM_KEYDOWN, VK_TAB, nullptr},
      {{VK_CONTROL}, WM_KEYDOWN, VK_RETURN, nullptr},
      {{VK_CONTROL}, WM_KEYDOWN, VK_OEM_COMMA, nullptr},
      {{VK_CONTROL}, WM_KEYDOWN, VK_NUMPAD1, nullptr},
      {{VK_CONTROL, VK_MENU}, WM_KEYUP, 'Q', nullptr},
      {{VK_CONTROL, VK_MENU}, WM_SYSKEYUP, 'Q', nullptr},
  };
  for (const Press& c : cases) {
    // Each row starts from the same hotkey, so a row that must change nothing shows it unchanged.
    pending() = "Ctrl+Shift+1";
    hold(c.held);
    // Bit 29 of lParam (the context code) says Alt is held, as in a real system key.
    const LPARAM flags = (c.msg == WM_SYSKEYDOWN || c.msg == WM_SYSKEYUP) ? 0x20000000 : 0;
    // Each message is expected to return 0, whether the box took the key or refused it.
    EXPECT_EQ(SendMessageW(box, c.msg, c.vk, flags), 0) << c.vk;
    EXPECT_EQ(pending(), c.shows ? c.shows : "Ctrl+Shift+1") << "message " << c.msg << ", key " << c.vk;
  }
}

TEST_F(HotkeyBox, AsksForEveryKeyAndCharacter) {
  // These flags make the dialog manager pass Tab, Enter, Escape and characters to the box instead
  // of using them itself.
  EXPECT_EQ(SendMessageW(box, WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS | DLGC_WANTCHARS);
  EXPECT_EQ(SendMessageW(box, WM_CHAR, 'k', 0), 0);
  EXPECT_EQ(SendMessageW(box, WM_SYSCHAR, 'k', 0), 0);
  EXPECT_EQ(windowText(box), "") << "the box keeps its text in the record's pendingHotkey only";
}

TEST_F(HotkeyBox, AClickGivesItTheFocus) {
  ShowWindow(parent, SW_SHOW);
  SetFocus(parent);
  SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(GetFocus(), box);
}

}  // namespace
