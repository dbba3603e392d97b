#!/usr/bin/env bash
# The road of one pick with the built-in catalogue: notepad has the focus, the
# hotkey opens the popup, "flip" filters, Enter copies the selected first result,
# hides the popup, gives notepad the focus back and pastes; without pasting the
# clipboard still holds the same text. Which face comes first is the search's
# business (its unit tests); here it is whatever the first pick copied.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picker_lib.sh"

# pick_flip: opens the popup over notepad, types "flip" and presses Enter once
# the refiltered popup is painted (its status text changes).
pick_flip() {
  open_picker || return 1
  picker_layout
  local before
  before=$(region_hash $((TITLE_L + PW / 2)) $TITLE_T $TITLE_R $TITLE_B)
  type_text flip
  wait_until 10 search_is flip || return 1
  wait_until 10 region_changed "$before" $((TITLE_L + PW / 2)) $TITLE_T $TITLE_R $TITLE_B || return 1
  screenshot flip >/dev/null
  key Return
}

notepad_start
clip_set "before the pick"
picker_start
expect "the popup opens over notepad and picks the first result for \"flip\"" pick_flip
expect "the pick is copied to the clipboard" wait_until 10 clip_is_not "before the pick"
flip=$(clip_get)
note "the first result for \"flip\": $flip"
expect "it is a face, not empty" test -n "$flip"
expect "the popup is hidden after the pick" wait_window TindrelPopup hidden 5
expect "notepad has the focus back and receives the paste" wait_until 10 notepad_is "$flip"

# Without pasting: the same pick leaves notepad as it was.
picker_stop
key ctrl+a Delete
expect "notepad is empty again" wait_until 10 notepad_is ""
clip_set "before the pick"
picker_start '{"paste_after_pick": false}'
expect "the popup picks again with pasting off" pick_flip
expect "the clipboard holds the same first result" wait_clipboard "$flip" 10
expect "the popup is hidden" wait_window TindrelPopup hidden 5
# A paste would come 250 ms after the pick, by a timer: no later event of the
# program tells that it did not, so three seconds are given for it to not happen.
notepad_stays_empty() { ! wait_until 3 eval '! notepad_is ""'; }
expect "nothing is pasted into notepad" notepad_stays_empty
picker_stop
stop_process notepad
