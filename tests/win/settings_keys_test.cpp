// The open settings window with its keyboard: keys go through the dialog
// keyboard handling as the message loop passes them, modifiers come from this
// thread's keyboard state. The hotkey box must let a keyboard user out, and must
// not accept a hotkey that would take over typing.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "desktop/app_state.h"
#include "desktop/helpers.h"
#include "prefs/hotkey.h"
#include "prefs/settings.h"
#include "settingsui/check_box.h"  // the custom-draw records
#include "settingsui/settings_state.h"
#include "settingsui/settings_window.h"
#include "settingsui/start_with_windows.h"
#include "support/temp_config.h"

namespace {

void hold(std::initializer_list<int> keys) {
  BYTE state[256] = {};
  for (const int k : keys) state[k] = 0x80;
  SetKeyboardState(state);
}

void pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

class SettingsKeys : public testing::Test {
 protected:
  void SetUp() override {
    app::hInstance = GetModuleHandleW(nullptr);
    app::settings = Settings{};
    registerSettingsClasses();
    ASSERT_TRUE(createSettingsWindow({}));
    window = settingsHwnd();
    w = settingsui::settingsWindow.get();
    SetFocus(w->hotkeyBox);
  }
  void TearDown() override {
    hold({});
    pump();
    if (settingsHwnd()) DestroyWindow(settingsHwnd());
    setStartWithWindows(false);
  }
  // A key as the message loop hands it to the dialog handling.
  void press(std::initializer_list<int> held, WPARAM vk) {
    hold(held);
    MSG m{GetFocus(), WM_KEYDOWN, vk, 1, 0, {}};
    if (!IsDialogMessageW(window, &m)) DispatchMessageW(&m);
    hold({});
    pump();
  }
  bool saved() const { return std::filesystem::exists(config.file("settings.json")); }
  std::string label() const { return windowText(w->errorLabel); }
  const TempConfig config;
  HWND window = nullptr;
  settingsui::SettingsWindow* w = nullptr;
};

TEST_F(SettingsKeys, TabLeavesTheHotkeyBoxAndEnterSaves) {
  press({VK_CONTROL}, VK_TAB);
  EXPECT_EQ(GetFocus(), w->hotkeyBox) << "Ctrl+Tab is the box's";
  press({VK_SHIFT}, VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(window, settingsui::kCancelId)) << "Shift+Tab wraps back to the last control";
  SetFocus(w->hotkeyBox);
  press({}, VK_TAB);
  EXPECT_EQ(GetFocus(), w->switchBoxes[0]);
  SetFocus(w->hotkeyBox);
  press({VK_CONTROL, VK_MENU}, 'J');
  press({}, VK_RETURN);
  EXPECT_EQ(settingsHwnd(), nullptr);
  ASSERT_TRUE(saved());
  EXPECT_EQ(app::settings.Hotkey, "Ctrl+Alt+J");
}

TEST_F(SettingsKeys, EscCancelsFromTheHotkeyBox) {
  press({VK_CONTROL}, VK_ESCAPE);
  EXPECT_NE(settingsHwnd(), nullptr) << "Ctrl+Esc is the box's";
  press({}, VK_ESCAPE);
  EXPECT_EQ(settingsHwnd(), nullptr);
  EXPECT_FALSE(saved());
}

TEST_F(SettingsKeys, AltF4ClosesFromTheHotkeyBox) {
  hold({VK_MENU});
  SendMessageW(w->hotkeyBox, WM_SYSKEYDOWN, VK_F4, 0x20000001);
  const std::string pendingThen = w->pendingHotkey;
  hold({});
  EXPECT_EQ(pendingThen, "Ctrl+Alt+K") << "not captured";
  pump();
  EXPECT_EQ(settingsHwnd(), nullptr);
  EXPECT_FALSE(saved());
}

TEST_F(SettingsKeys, ShiftAloneIsRefusedAndEditingShortcutsWarn) {
  const struct {
    std::initializer_list<int> held;
    WPARAM vk;
    const char* pending;
    const char* label;
  } cases[] = {
      {{VK_SHIFT}, 'K', "Ctrl+Alt+K", "Shift+K would take over typing: add Ctrl, Alt or Win"},
      {{VK_SHIFT}, VK_SPACE, "Ctrl+Alt+K", "Shift+Space would take over typing: add Ctrl, Alt or Win"},
      {{VK_SHIFT}, VK_F1, "Shift+F1", ""},
      {{VK_SHIFT}, VK_F24, "Shift+F24", ""},
      {{VK_CONTROL}, 'V', "Ctrl+V", "Warning: every program uses Ctrl+V; Save takes it over"},
      {{VK_CONTROL}, 'S', "Ctrl+S", "Warning: every program uses Ctrl+S; Save takes it over"},
      {{VK_CONTROL, VK_SHIFT}, 'V', "Ctrl+Shift+V", ""},
      {{VK_CONTROL}, 'K', "Ctrl+K", ""},
  };
  for (const auto& c : cases) {
    w->pendingHotkey = "Ctrl+Alt+K";
    SetWindowTextW(w->errorLabel, L"before");
    press(c.held, c.vk);
    EXPECT_EQ(w->pendingHotkey, c.pending) << c.vk;
    EXPECT_EQ(label(), c.label) << c.vk;
  }
}

TEST_F(SettingsKeys, TheErrorLabelShowsAmpersandsAsTyped) {
  EXPECT_TRUE(GetWindowLongW(w->errorLabel, GWL_STYLE) & SS_NOPREFIX);
}

TEST(SettingsOpen, StartWithWindowsShowsTheRunValueNotTheSavedSetting) {
  const TempConfig config;
  app::hInstance = GetModuleHandleW(nullptr);
  registerSettingsClasses();
  for (const bool registered : {true, false}) {
    ASSERT_TRUE(setStartWithWindows(registered));
    app::settings = Settings{};
    app::settings.StartWithWindows = !registered;
    ASSERT_TRUE(createSettingsWindow({}));
    EXPECT_EQ(SendMessageW(settingsui::settingsWindow->switchBoxes[0], BM_GETCHECK, 0, 0),
              registered ? BST_CHECKED : BST_UNCHECKED);
    DestroyWindow(settingsHwnd());
  }
}

// Every switch shows its setting on opening and Save keeps what the box shows
// (Start with Windows, which shows the Run value, has its own test above); the
// window's controls, rows added below the switches included, neither overlap
// nor leave the client area.
TEST(SettingsOpen, EverySwitchShowsAndSavesItsSetting) {
  using namespace settingsui;
  const TempConfig config;
  app::hInstance = GetModuleHandleW(nullptr);
  registerSettingsClasses();
  // All switches on, then all off, so that a box showing or saving its
  // neighbour's setting is seen too.
  for (const bool on : {true, false}) {
    app::settings = Settings{};
    for (const SwitchRow& row : kSwitches) app::settings.*row.field = on;
    ASSERT_TRUE(createSettingsWindow({}));
    for (int i = 0; i < kSwitchCount; ++i) {
      if (kSwitches[i].field == &Settings::StartWithWindows) continue;
      const HWND box = settingsWindow->switchBoxes[i];
      EXPECT_EQ(windowText(box), kSwitches[i].label);
      EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), on ? BST_CHECKED : BST_UNCHECKED) << kSwitches[i].label;
      if (i % 2 == 0) SendMessageW(box, BM_SETCHECK, on ? BST_UNCHECKED : BST_CHECKED, 0);
    }
    SendMessageW(settingsHwnd(), WM_COMMAND, kSaveId, 0);
    EXPECT_EQ(settingsHwnd(), nullptr) << "Save closes the window";
    const Settings saved = loadSettings();
    for (int i = 0; i < kSwitchCount; ++i) {
      if (kSwitches[i].field == &Settings::StartWithWindows) continue;
      const bool want = i % 2 == 0 ? !on : on;
      EXPECT_EQ(app::settings.*kSwitches[i].field, want) << kSwitches[i].label;
      EXPECT_EQ(saved.*kSwitches[i].field, want) << kSwitches[i].label;
    }
  }
  setStartWithWindows(false);
}

// Every switch, the last one too, has its label drawn by the window in the
// panel's colours: a themed check box would draw it dark on the dark panel.
TEST(SettingsOpen, EverySwitchIsDrawnByTheWindow) {
  using namespace settingsui;
  const TempConfig config;
  app::hInstance = GetModuleHandleW(nullptr);
  app::settings = Settings{};
  registerSettingsClasses();
  ASSERT_TRUE(createSettingsWindow({}));
  for (int i = 0; i < kSwitchCount; ++i) {
    const HWND box = settingsWindow->switchBoxes[i];
    const HDC dc = GetDC(box);
    NMCUSTOMDRAW draw{};
    draw.hdr = {box, static_cast<UINT_PTR>(kFirstSwitchId + i), static_cast<UINT>(NM_CUSTOMDRAW)};
    draw.dwDrawStage = CDDS_PREPAINT;
    draw.hdc = dc;
    GetClientRect(box, &draw.rc);
    EXPECT_NE(SendMessageW(settingsHwnd(), WM_NOTIFY, kFirstSwitchId + i, reinterpret_cast<LPARAM>(&draw)),
              CDRF_DODEFAULT)
        << kSwitches[i].label;
    ReleaseDC(box, dc);
  }
  DestroyWindow(settingsHwnd());
}

TEST(SettingsOpen, ControlsNeitherOverlapNorLeaveTheWindow) {
  const TempConfig config;
  app::hInstance = GetModuleHandleW(nullptr);
  app::settings = Settings{};
  registerSettingsClasses();
  ASSERT_TRUE(createSettingsWindow({}));
  RECT client;
  GetClientRect(settingsHwnd(), &client);
  std::vector<std::pair<int, RECT>> controls;
  for (HWND c = GetWindow(settingsHwnd(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, settingsHwnd(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
        << "control " << GetDlgCtrlID(c) << " leaves the client area";
    for (const auto& [id, other] : controls) {
      RECT both;
      EXPECT_FALSE(IntersectRect(&both, &r, &other)) << "controls " << id << " and " << GetDlgCtrlID(c) << " overlap";
    }
    controls.emplace_back(GetDlgCtrlID(c), r);
  }
  EXPECT_GE(controls.size(), static_cast<size_t>(settingsui::kSwitchCount + 10));
  DestroyWindow(settingsHwnd());
}

}  // namespace
