#include "app/settings_host.h"

#include "app/hotkey.h"
#include "app/theme.h"
#include "desktop/app_state.h"
#include "picker/picker.h"
#include "settingsui/settings_window.h"

void openSettings() {
  if (const HWND open = settingsHwnd()) {
    SetForegroundWindow(open);
    return;
  }
  picker.hide();
  // Off while the window is open, so pressing the current combination in the
  // capture box does not open the picker; hotkeyRegistered keeps telling whether
  // the last registration worked.
  UnregisterHotKey(app::msgHwnd, kHotkeyId);
  const SettingsHost host{
      .closed = applyHotkey,  // the saved hotkey, or the old one again
      .accentSaved = applyTheme,
      .rememberRecentSaved = [] { picker.rememberRecentChanged(); },  // off deletes the list
  };
  if (!createSettingsWindow(host)) applyHotkey();
}
