#!/usr/bin/env bash
# Opening the settings window from the tray menu: its size at 96 and 120 DPI,
# its place in the middle of the work area, its controls filled from the
# settings, the picker hidden, and a second "Settings…" that only brings it back.
source "$(dirname "$0")/settings_lib.sh"

# check_layout DPI: the client size and every control with an id where the
# program's own table places them at the screen's DPI, and the outer frame centred.
check_layout() {
  local c w t layout client placed missing
  layout=$(settings_layout)
  client=$(sed -n 's/^client //p' <<<"$layout")
  c=($(probe client "$SETTINGS_CLASS"))
  expect "at $1 DPI the client area is ${client/ /x}" test "${c[2]} ${c[3]}" = "$client"
  placed=$(probe controls "$SETTINGS_CLASS" | cut -d' ' -f1-5 | sort)
  missing=$(comm -13 <(echo "$placed") <(grep -v '^client ' <<<"$layout" | sort))
  expect "at $1 DPI each of the $(grep -vc '^client ' <<<"$layout") controls is where the program's table puts it${missing:+ (not so: $(tr '\n' ';' <<<"$missing"))}" \
    test -z "$missing"
  w=($(probe window "$SETTINGS_CLASS" | cut -d' ' -f4-7))
  t=($(probe workarea))
  # Centred: as much room on the left as on the right, above as below (a pixel
  # more on one side when the room is odd).
  local left=$((w[0] - t[0])) right=$((t[2] - w[0] - w[2])) top=$((w[1] - t[1])) bottom=$((t[3] - w[1] - w[3]))
  expect "the window is centred in the work area ${t[*]} (at ${w[0]},${w[1]}, ${w[2]}x${w[3]})" \
    test $((left - right)) -ge -1 -a $((left - right)) -le 1 -a $((top - bottom)) -ge -1 -a $((top - bottom)) -le 1
}

settings_start
key ctrl+alt+k
wait_window TindrelPopup visible 10 || fail "the default hotkey opens the picker"
open_settings
expect "the picker is hidden" window_state TindrelPopup hidden
expect "the title is \"Tindrel Settings\"" test "$(probe window "$SETTINGS_CLASS" | sed -E 's/.*" //')" = '"Tindrel Settings"'
check_layout 96
switches=$(settings_layout | grep -cE '^2[0-9] ')
expect "$switches switches, as many as the program's table has" \
  test "$(probe controls "$SETTINGS_CLASS" | grep -cE '^2[0-9] ')" = "$switches"
expect "the current hotkey label" control_text_is $ID_CURRENT_HOTKEY '"Current hotkey: Ctrl+Alt+K"'
expect "the accent field holds the accent" control_text_is $ID_ACCENT "\"$E2E_ACCENT\""
expect "the error label is empty" control_text_is $ID_ERROR '""'
# The window's switches: the file's first five, then "restore_clipboard",
# "best_matches_first" and "remember_recent".
switch_keys='.start_with_windows, .paste_after_pick, .always_on_top, .open_on_cursor_monitor, .show_tags, .restore_clipboard, .best_matches_first, .remember_recent'
defaults=$(jq -r "[$switch_keys] | map(if . then 1 else 0 end) | join(\"\")" "$SETTINGS_DEFAULTS")
expect "switches as in the default settings file: $defaults" \
  test "$(for id in 20 21 22 23 24 25 26 27; do control $id | cut -d' ' -f6; done | tr -d '\n')" = "$defaults"
expect "the switches' texts, in Tab order" test "$(probe controls "$SETTINGS_CLASS" | grep -E '^2[0-9] ' | sed -E 's/^[^"]*"[^"]*" //' | tr '\n' '|')" = \
  '"Start with Windows"|"Paste after picking"|"Always on top"|"Open on monitor with cursor"|"Show tags under faces"|"Restore clipboard after pasting"|"Best matches first"|"Remember recent picks"|'
presets=$(probe presets | sed 's/.*/"&"/' | tr '\n' ' ')
expect "six swatches holding the program's presets: $presets" \
  test "$(probe controls "$SETTINGS_CLASS" | grep -E '^3[0-9] ' | sed -E 's/^[^"]*"[^"]*" //' | tr '\n' ' ')" = "$presets"
expect "the global hotkey is free while the window is open" hotkey_is_free Ctrl+Alt+K

# An edit survives a second "Settings…", which only brings the window to the front.
set_accent '#12'
notepad_start || fail "notepad starts"
wait_until 20 foreground_is Notepad || fail "notepad takes the foreground"
tray_settings
expect "a second Settings… brings the window to the front" wait_until 10 foreground_is "$SETTINGS_CLASS"
expect "there is still one settings window" test "$(probe windows "$SETTINGS_CLASS" | wc -l)" = 1
expect "the edit is kept" control_text_is $ID_ACCENT '"#12"'
click_control $ID_CANCEL
wait_window "$SETTINGS_CLASS" gone 10 || fail "Cancel closes the window"

# A registration that failed shows in the label: a new start while another
# program holds the hotkey.
programs_stop || fail "the programs end"
ICON_AT=()
start_probe holder hold-hotkey Ctrl+Alt+K 60
wait_until 10 grep -qx registered "$(out_of holder)" || fail "the probe holds Ctrl+Alt+K"
settings_start
# Its warning comes first, in a balloon.
wait_until 10 balloon_shows 'Could not register .*' || note "no balloon about the hotkey"
open_settings
expect "a hotkey held by another program reads \"(not registered)\"" \
  control_text_is $ID_CURRENT_HOTKEY '"Current hotkey: Ctrl+Alt+K (not registered)"'
stop_process holder
click_control $ID_CANCEL
wait_window "$SETTINGS_CLASS" gone 10 || fail "Cancel closes the window"

set_dpi 120
settings_start
open_settings
check_layout 120
