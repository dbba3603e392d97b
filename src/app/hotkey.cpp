#include "app/hotkey.h"

#include "desktop/app_state.h"
#include "desktop/tray.h"
#include "prefs/hotkey.h"

// The portable modifier flags are the values RegisterHotKey takes.
static_assert(kModAlt == MOD_ALT && kModControl == MOD_CONTROL && kModShift == MOD_SHIFT && kModWin == MOD_WIN);

void applyHotkey() {
  UnregisterHotKey(app::msgHwnd, kHotkeyId);  // fails harmlessly when none is registered
  app::hotkeyRegistered = false;
  if (auto hotkey = parseHotkey(app::settings.Hotkey))
    app::hotkeyRegistered = RegisterHotKey(app::msgHwnd, kHotkeyId, hotkey->mods | MOD_NOREPEAT, hotkey->key) != 0;
  trayTip();
  if (!app::hotkeyRegistered)
    balloon("Hotkey unavailable",
            "Could not register " + app::settings.Hotkey + ". It may be in use by another app; pick another in Settings.",
            kBalloonWarning);
}
