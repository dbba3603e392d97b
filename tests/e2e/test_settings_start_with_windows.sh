#!/usr/bin/env bash
# "Start with Windows": Save writes the per-user Run value with the running
# executable's quoted path, switching off removes it, and a Run key that cannot
# be written is reported in a balloon while the rest of the settings is saved,
# the switch as the registry really is.
source "$(dirname "$0")/settings_lib.sh"

RUN_PATH='Software\Microsoft\Windows\CurrentVersion\Run'
run_value() { probe reg-value "$RUN_PATH" Tindrel; }
no_run_value() { ! probe reg-value "$RUN_PATH" Tindrel >/dev/null; }
saved_switch() { grep -qx "  \"start_with_windows\": $1," "$SETTINGS_FILE"; }
# save_with_switch on|off: opens the window, sets the switch, saves.
save_with_switch() {
  open_settings
  if { [ "$1" = on ] && unchecked $ID_START_WITH_WINDOWS; } || { [ "$1" = off ] && checked $ID_START_WITH_WINDOWS; }; then
    click_control $ID_START_WITH_WINDOWS
  fi
  wait_until 5 "$( [ "$1" = on ] && echo checked || echo unchecked)" $ID_START_WITH_WINDOWS ||
    fail "the switch is $1"
  click_control $ID_SAVE
  wait_window "$SETTINGS_CLASS" gone 10 || fail "Save closes the window"
  wait_until 10 saved_switch "$( [ "$1" = on ] && echo true || echo false)" || fail "the switch is saved $1"
}

exe="\"$(z_path "$E2E_EXE")\""
settings_start
save_with_switch on
expect "the Run value holds the quoted path of the running program ($exe)" test "$(run_value)" = "$exe"
save_with_switch off
expect "switching off removes the value" no_run_value
save_with_switch off
expect "saving off again succeeds quietly" no_run_value

# The prefix is shared by the whole run: the key is made writable again however this ends.
trap 'probe key-access "$RUN_PATH" full' EXIT
probe key-access "$RUN_PATH" read-only || fail "the Run key is made read-only"
open_settings
click_control $ID_START_WITH_WINDOWS
wait_until 5 checked $ID_START_WITH_WINDOWS || fail "the switch is on"
click_control $ID_SAVE
wait_window "$SETTINGS_CLASS" gone 10 || fail "Save closes the window"
expect "the value was not written" no_run_value
wait_balloon_titled "Start with Windows failed" 2 'Access denied\.' 10 ||
  note "balloons on screen: $(probe tooltips | grep -E '^0x[0-9a-f]+ 1 1 ' | tr '\n' ';')"
expect "a Run key that cannot be written raises the warning balloon \"Start with Windows failed\" with the system's message" \
  balloon_titled "Start with Windows failed" 2 'Access denied\.'
expect "the rest of the settings is saved, the switch as the registry really is (off)" wait_until 10 saved_switch false
open_settings
expect "reopened, the switch shows that no Run value exists" unchecked $ID_START_WITH_WINDOWS
click_control $ID_CANCEL
wait_window "$SETTINGS_CLASS" gone 10 || fail "Cancel closes the window"

# Once the key is writable again, switching on writes the value.
probe key-access "$RUN_PATH" full || fail "the Run key is writable again"
save_with_switch on
expect "a later Save writes the value" test "$(run_value)" = "$exe"
save_with_switch off
