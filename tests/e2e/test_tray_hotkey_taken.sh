#!/usr/bin/env bash
# Another program holds Ctrl+Alt+K first: the program warns in a balloon, keeps the
# hotkey's text in its tip, and runs on.
source "$(dirname "$0")/tray_lib.sh"

start_probe holder hold-hotkey ctrl+alt+k 120
expect "another Wine program holds Ctrl+Alt+K" wait_until 15 grep -qx registered "$(out_of holder)"

start_app
expect "the warning balloon Hotkey unavailable says why" \
  wait_balloon_titled "Hotkey unavailable" 2 \
  'Could not register Ctrl\+Alt\+K\. It may be in use by another app; pick another in Settings\.' 20
screenshot balloon 700x200+1860+1260 >/dev/null
expect "the tip still names Ctrl+Alt+K" tooltip_shows 'Tindrel \(Ctrl\+Alt\+K\)'
key ctrl+alt+k
expect "the key still goes to the program that holds it" wait_until 10 grep -qx pressed "$(out_of holder)"
expect "the program runs on" running app
