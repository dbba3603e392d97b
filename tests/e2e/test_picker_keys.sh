#!/usr/bin/env bash
# The popup's keys on the 60-entry fixture catalogue (7 columns, a page of 35
# positions at 96 DPI): arrows, Page Up/Down and Enter pick the expected entry,
# Left and Right never move the caret, Escape hides, a toggle right after a hide
# is ignored, and typing filters once after the last keystroke.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picker_lib.sh"

use_fixture
picker_start '{"paste_after_pick": false}'

# pick_with WANT KEYS...: opens the popup, presses the keys and Enter.
pick_with() {
  local want=$1
  shift
  open_picker || return 1
  key "$@" Return
  wait_clipboard "$want" 5 && wait_window TindrelPopup hidden 5
}

# The selection survives hiding, so each row starts where the one before ended.
while read -r want keys; do
  expect "$keys, Enter picks $want" pick_with "$want" $keys
done <<'EOF'
(^_^)08 Down Right
(^_^)43 Page_Down
(^_^)52 Page_Down Up
(^_^)16 Page_Up Left
EOF

# typed TEXT: types into the search box and waits for the refiltered status.
typed() {
  picker_layout
  local before
  before=$(region_hash $((TITLE_L + PW / 2)) $TITLE_T $TITLE_R $TITLE_B)
  type_text "$1"
  wait_until 10 region_changed "$before" $((TITLE_L + PW / 2)) $TITLE_T $TITLE_R $TITLE_B
}

expect "the popup opens" open_picker
expect "\"n1\" filters to ten entries" typed n1
expect "Right, Right, Left, Enter picks the second of them" pick_with '(^_^)11' Right Right Left
expect "the popup opens with \"n1\" kept" open_picker
key End Left Left
type_text 5
expect "Left did not move the caret: the text is \"n15\"" wait_until 5 search_is n15
key Escape
expect "Escape hides the popup" wait_window TindrelPopup hidden 5

# Three keystrokes 30 ms apart repaint the status once: from 30 matches to 1.
open_picker
typed alpha
key Escape
wait_window TindrelPopup hidden 5
open_picker  # with "alpha" selected, so that typing replaces it
picker_layout
start_probe watch watch $((TITLE_L + PW / 2)) $TITLE_T $((TITLE_R - TITLE_L - PW / 2)) $((TITLE_B - TITLE_T)) 2500
wait_until 10 test -s "$(out_of watch)"
type_text n15
wait_exit watch 15 >/dev/null
note "status frames while typing: $(tr '\n' ' ' <"$(out_of watch)")"
expect "the status changed once: one filtering, after the last keystroke" test "$(wc -l <"$(out_of watch)")" = 2
expect "the search box holds \"n15\"" search_is n15

# The 300 ms guard: the hotkey pressed right after Escape is ignored.
xdotool key --clearmodifiers --delay 20 Escape ctrl+alt+k
expect "Escape hid the popup" wait_window TindrelPopup hidden 5
stays_hidden() { ! wait_window TindrelPopup visible 1; }
expect "a toggle within 300 ms after the hide does nothing" stays_hidden
expect "a later toggle opens it" open_picker
picker_stop
