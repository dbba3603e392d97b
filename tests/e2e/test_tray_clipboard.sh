#!/usr/bin/env bash
# The clipboard through the program's own pick: a kaomoji with a character outside
# the Basic Multilingual Plane arrives exactly (X reads it back with xclip; Windows
# sees it as UTF-16 with a surrogate pair and one terminating NUL), and while
# another program holds the clipboard open past the program's retries the old
# content stays, the popup stays open and a balloon says the copy failed.
source "$(dirname "$0")/tray_lib.sh"
source "$(dirname "$0")/picker_lib.sh"

bear='ʕ•ᴥ•ʔ🐻'
bear_units='0295 2022 1d25 2022 0294 d83d dc3b 0000'
write_config kaomoji.json "[{\"t\":\"$bear\",\"c\":\"bears\",\"g\":[\"bear\"],\"l\":[\"Bear and a bear\"]}]"
picker_start '{"paste_after_pick": false}'

clip_set 'before the pick'
expect "the hotkey opens the popup" open_picker
key Return
expect "Enter on the only tile copies it: xclip reads exactly $bear" wait_clipboard "$bear" 10
units_are() { [ "$(probe clipboard-units)" = "$1" ]; }
wait_until 5 units_are "$bear_units" || note "CF_UNICODETEXT holds $(probe clipboard-units)"
expect "as CF_UNICODETEXT: one unit per character, a surrogate pair for U+1F43B, one NUL" units_are "$bear_units"
expect "the popup is hidden after the pick" wait_window TindrelPopup hidden 5

clip_set 'still the old text'
# The holder keeps the clipboard until it is stopped, whatever the pick's timing.
start_probe holder hold-clipboard 120000
expect "another Wine program holds the clipboard open" wait_until 10 grep -qx held "$(out_of holder)"
expect "the hotkey opens the popup again" open_picker
key Return
expect "the pick gave up on the clipboard and says so" wait_balloon_titled "Could not copy" 2 'The clipboard is in use by another program\. Try again\.' 10
expect "the popup stays open for another try" window_state TindrelPopup visible
expect "the holder kept the clipboard all along" running holder
stop_process holder
expect "the old content stays on the clipboard" clip_is 'still the old text'
expect "the program runs on" running app
