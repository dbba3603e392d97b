#!/usr/bin/env bash
# A second start finds the first instance, asks it to show its picker and ends at
# once with code 0; the first keeps its one icon.
source "$(dirname "$0")/tray_lib.sh"

start_app first
expect "the first instance runs with its icon" tooltip_shows 'Tindrel \(Ctrl\+Alt\+K\)'
expect "its picker starts hidden" wait_window TindrelPopup hidden 10

start_tindrel second
expect "the second start ends with code 0" test "$(wait_exit second 15)" = 0
expect "the first instance still runs" running first
expect "there is still exactly one icon" test "$(probe tooltips | grep -c 'text="Tindrel (Ctrl+Alt+K)"')" = 1
expect "the first instance shows its picker" wait_window TindrelPopup visible 10
screenshot picker-shown >/dev/null
start_tindrel third
expect "a third start ends with code 0 too" test "$(wait_exit third 15)" = 0
expect "and the picker stays shown" window_state TindrelPopup visible
