// Save: validates the dialog's values and applies them, in the order the rest
// of the program relies on (Run entry, settings, file).
#include "desktop/app_state.h"
#include "desktop/helpers.h"
#include "desktop/tray.h"
#include "prefs/hotkey.h"
#include "settingsui/settings_state.h"
#include "settingsui/start_with_windows.h"

namespace settingsui {

bool saveFromDialog(SettingsWindow& w) {
  Settings next = app::settings;
  const Result<Colour> accent = parseHex(windowText(w.accentEdit));
  if (!accent) {
    SetWindowTextW(w.errorLabel, wstr(accent.error().message));
    return false;
  }
  next.Accent = colourText(*accent);
  // The box only ever holds canonical texts; a rejected one keeps the old hotkey.
  if (const Result<Hotkey> hotkey = parseHotkey(w.pendingHotkey)) next.Hotkey = hotkey->name;
  for (int i = 0; i < kSwitchCount; ++i)
    next.*kSwitches[i].field = SendMessageW(w.switchBoxes[i], BM_GETCHECK, 0, 0) == BST_CHECKED;
  // Every Save, so the stored path follows the program when it moves; a failure
  // is reported and the switch is saved as the Run value really is.
  if (const Status run = setStartWithWindows(next.StartWithWindows); !run) {
    balloon("Start with Windows failed", run.error().message, kBalloonWarning);
    next.StartWithWindows = startsWithWindows();  // what the system will really do
  }
  app::settings = next;
  if (const Status saved = saveSettings(next); !saved) {
    balloon("Could not save settings", saved.error().message, kBalloonWarning);
  }
  return true;
}

}  // namespace settingsui
