#!/usr/bin/env bash
# One Save with a new hotkey, "Paste after picking" off and a new accent: the
# file, the re-registered hotkey, the re-tinted tray icon and popup, and a pick
# that no longer pastes.
source "$(dirname "$0")/settings_lib.sh"

NEW=$(palette blue accent)
notepad_is_not() { ! notepad_is "$1"; }
# pick_into_notepad HOTKEY: notepad in front, the picker opened with the hotkey,
# the first tile picked with Enter.
pick_into_notepad() {
  clip_set "nothing picked"
  click "${np[0]}" "${np[1]}"
  wait_until 10 foreground_is Notepad || fail "notepad is in front"
  key "$1"
  # Notepad's activation by the click may still be on its way and take the
  # focus from the popup, which then hides as it should; one more press opens it.
  wait_window TindrelPopup visible 5 || { key "$1" && wait_window TindrelPopup visible 10; } ||
    fail "$1 opens the picker"
  # Enter goes to the window in front: wait until the popup is, not only visible.
  wait_until 5 foreground_is TindrelPopup
  key Return
  # A copy that met a clipboard still held by the probe that set it keeps the
  # popup open (with its balloon), and Enter tries again.
  wait_until 5 clip_is_not "nothing picked" ||
    { window_state TindrelPopup visible && key Return && wait_until 10 clip_is_not "nothing picked"; } ||
    fail "Enter picks a kaomoji onto the clipboard"
}
# popup_pixels COLOUR LABEL: pixels near the colour in the visible popup.
popup_pixels() {
  local w shot
  w=($(probe window TindrelPopup | cut -d' ' -f4-7))
  shot=$(region_shot "popup-$2" "${w[0]}" "${w[1]}" $((w[0] + w[2])) $((w[1] + w[3])))
  colour_count "$shot" "${w[2]}x${w[3]}+0+0" "$1" 3
}
# popup_with HOTKEY LABEL: prints the popup's pink and blue pixel counts.
popup_colours() {
  key "$1"
  wait_window TindrelPopup visible 10 || fail "$1 opens the picker"
  echo "$(popup_pixels "$E2E_ACCENT" "$2") $(popup_pixels "$NEW" "$2")"
  key Escape
  wait_window TindrelPopup hidden 5 || fail "Esc hides the picker"
}

settings_start
notepad_start || fail "notepad starts"
nw=($(probe window Notepad | cut -d' ' -f4-7))
np=($((nw[0] + nw[2] / 2)) $((nw[1] + nw[3] / 2)))

# Before: the default hotkey, a pink popup, and a pick pastes into notepad.
before=($(popup_colours ctrl+alt+k before))
expect "before the change the popup shows pink (${before[0]} pixels)" test "${before[0]}" -gt 0
pick_into_notepad ctrl+alt+k
expect "before the change a pick pastes into notepad" wait_until 10 notepad_is_not ""
pasted=$(notepad_text)

open_settings
capture ctrl+shift+1
click_control $ID_PASTE
expect "\"Paste after picking\" is switched off" wait_until 5 unchecked $ID_PASTE
set_accent "$NEW"
click_control $ID_SAVE
wait_window "$SETTINGS_CLASS" gone 10 || fail "Save closes the window"

expect "settings.json holds exactly the nine-line layout" \
  wait_until 10 file_is "$SETTINGS_FILE" "$(settings_with hotkey='"Ctrl+Shift+1"' paste_after_pick=false accent="\"$NEW\"")"
expect "the tray tip names the new hotkey" wait_tooltip 'Tindrel \(Ctrl\+Shift\+1\)' 10
expect "the tray icon is re-tinted in $NEW" wait_until 10 tray_shows "$NEW"
expect "no pink is left in the notification area" never 1 tray_shows "$E2E_ACCENT"
expect "the old hotkey is free again" hotkey_is_free Ctrl+Alt+K
key ctrl+alt+k
expect "the old hotkey opens nothing" never 2 window_state TindrelPopup visible
after=($(popup_colours ctrl+shift+1 after))
expect "the new hotkey opens a popup drawn in $NEW (${after[1]} pixels) without pink (${after[0]})" \
  test "${after[1]}" -gt 0 -a "${after[0]}" = 0
pick_into_notepad ctrl+shift+1
expect "a pick no longer pastes" never 2 notepad_is_not "$pasted"
