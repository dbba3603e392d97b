#!/usr/bin/env bash
# Cancel, Esc, the close box and Alt+F4 (with the focus outside the hotkey box)
# all discard the edits, and the old hotkey works again afterwards.
source "$(dirname "$0")/settings_lib.sh"

# close_box: a click on the close button at the right end of the caption.
close_box() {
  local c w caption
  c=($(probe client "$SETTINGS_CLASS"))
  w=($(probe window "$SETTINGS_CLASS" | cut -d' ' -f4-7))
  caption=$((c[1] - w[1]))
  click $((c[0] + c[2] - caption / 2)) $((w[1] + caption / 2 + 1))
}
esc_key() { click_control $ID_PASTE; key Escape; }
alt_f4() { click_control $ID_PASTE; key alt+F4; }
cancel() { click_control $ID_CANCEL; }

settings_start
for way in cancel esc_key close_box alt_f4; do
  open_settings
  capture ctrl+shift+9
  click_control $((ID_FIRST_SWATCH + 4))
  wait_until 5 control_text_is $ID_ACCENT "\"$(preset 5)\"" || fail "the swatch sets the accent field"
  click_control $ID_START_WITH_WINDOWS
  $way
  expect "$way closes the window" wait_window "$SETTINGS_CLASS" gone 10
  expect "$way writes no settings" test ! -e "$SETTINGS_FILE"
  expect "after $way the old hotkey opens the picker again" hotkey_opens_picker ctrl+alt+k
  expect "after $way the edited hotkey is not registered" hotkey_is_free Ctrl+Shift+9
  expect "after $way the tray icon keeps its colour" tray_shows "$E2E_ACCENT"
done
open_settings
expect "the next opening shows the saved values again" control_text_is $ID_ACCENT "\"$E2E_ACCENT\""
expect "with Start with Windows still off" unchecked $ID_START_WITH_WINDOWS
