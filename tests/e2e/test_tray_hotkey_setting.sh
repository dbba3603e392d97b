#!/usr/bin/env bash
# The hotkey comes from settings.json: "ctrl+shift+1" is registered (another program
# cannot take it), Ctrl+Alt+K stays free, the tip shows it, and pressing it toggles
# the picker.
source "$(dirname "$0")/tray_lib.sh"

write_config settings.json '{"hotkey": "ctrl+shift+1"}'
start_app
expect "the tip names the hotkey in its canonical form" wait_tooltip 'Tindrel \(Ctrl\+Shift\+1\)' 20
# Another program: the desktop's probe, which lets a hotkey it gets go at once.
taken_by_other() { probe hold-hotkey "$1" 0 >/dev/null; [ $? = 3 ]; }
expect "Ctrl+Shift+1 is registered: another program cannot take it" taken_by_other ctrl+shift+1
expect "Ctrl+Alt+K is left free" probe hold-hotkey ctrl+alt+k 0

expect "the popup exists, hidden" wait_window TindrelPopup hidden 10
xdotool mousemove 5 5
key ctrl+shift+1
expect "pressing Ctrl+Shift+1 shows the picker" wait_window TindrelPopup visible 10
# The warning balloon of a failed registration would have been raised before the
# message loop that just answered the hotkey.
expect "no warning balloon" eval '! balloon_shows ".*"'
screenshot picker-open >/dev/null
key ctrl+shift+1
expect "pressing it again hides the picker" wait_window TindrelPopup hidden 10
