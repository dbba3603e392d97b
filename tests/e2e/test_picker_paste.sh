#!/usr/bin/env bash
# The paste after a pick, into notepad: a popup opening under a resting pointer
# keeps the first tile selected; a query typed and Enter pressed at once picks
# the first match of that query, not of the results before it; Alt held across
# the pick still gives a plain Ctrl+V, and its release opens no menu; and, on a
# second start with "Restore clipboard after pasting", the clipboard holds its
# earlier text again after the paste; a target gone before its paste gets no
# keys, the kaomoji stays on the clipboard and a balloon says so. Which kaomoji a
# query finds first comes from the program's own search (tindrel.exe -search).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picker_lib.sh"

# first_match QUERY: the kaomoji the program ranks first for QUERY.
# Now and then a Wine process started beside the desktop's gives no output at
# all: ask up to three times.
first_match() {
  local m _
  for _ in 1 2 3; do
    m=$(env -u DISPLAY wine "$E2E_EXE" -search "$1" -n 1 </dev/null 2>/dev/null | head -n 1 | cut -f1)
    [ -n "$m" ] && break
  done
  echo "$m"
}
notepad_ends_with() { [[ $(notepad_text) == *"$1" ]]; }
# open_and_pick QUERY: the popup opened and in front, QUERY (letters and digits)
# typed into it at 20 ms a key and Enter 20 ms after the last, all in one xdotool run.
open_and_pick() {
  open_picker && wait_until 5 foreground_is TindrelPopup || return 1
  xdotool key --delay 20 $(sed 's/./& /g' <<<"$1") Return
}
# pasted TEXT: notepad's text ends with TEXT, or the test ends with what it holds.
pasted() {
  wait_until 10 notepad_ends_with "$1" && return 0
  note "search box: $(search_text); clipboard: $(clip_get); front: $(probe focus); balloons: $(probe tooltips | grep -E '^0x[0-9a-f]+ 1 1 ' | tr '\n' ';')"
  fail "notepad holds \"$(notepad_text)\", not \"$1\""
}

use_fixture
notepad_start || fail "notepad starts"
m37=$(first_match n37) m12=$(first_match n12) first=$(first_match fixture)
note "first matches: n37 $m37, n12 $m12, all $first"
[ -n "$m37" ] && [ -n "$m12" ] && [ -n "$first" ] || fail "tindrel.exe -search answers"
picker_start '{"remember_recent": false}'

# A first pick with the pointer out of the way, which shows where the grid is.
expect "the hotkey opens the popup over notepad" open_picker
picker_layout
key Return
expect "Enter pastes the first tile, $first" pasted "$first"

# The pointer rests where a tile in the middle of the grid will appear. Which
# tile Enter picks shows on the clipboard (here a paste into notepad after a
# popup opened by the hotkey alone is now and then lost under Wine).
xdotool mousemove $(cell_centre $((COLS + 2)))
clip_set "before the pick"
sleep 0.4  # past the guard that keeps a press right after hiding from showing again
key ctrl+alt+k
expect "the popup opens under the resting pointer" wait_window TindrelPopup visible 10
wait_until 5 foreground_is TindrelPopup || fail "the popup comes to the front"
key Return
expect "Enter picks the first tile again, not the one under the pointer" wait_clipboard "$first" 10

# Typed and picked before the 60 ms search delay is over.
expect "the popup opens again" open_and_pick n37
expect "Enter right after typing n37 pastes its first match, $m37" pasted "$m37"

# Alt goes down right after Enter and stays down past the paste's wait.
expect "the popup opens once more" open_and_pick n12
xdotool keydown alt
expect "with Alt held the paste still lands as Ctrl+V: $m12" pasted "$m37$m12"
xdotool keyup alt
type_text x
expect "Alt's release opened no menu: notepad takes typing" pasted "$m37${m12}x"
picker_stop

# With "Restore clipboard after pasting" the earlier text is back after the paste.
clip_set sentinel
picker_start '{"restore_clipboard": true, "remember_recent": false}'
expect "with the restore on, the popup opens" open_picker
key Return
expect "Enter pastes the first tile" pasted "${m12}x$first"
expect "and the clipboard holds \"sentinel\" again" wait_clipboard sentinel 10

# A target gone before its paste gets no keys: the kaomoji stays on the
# clipboard (nothing is put back) and a balloon says to paste it by hand.
expect "the popup opens over notepad once more" open_picker
stop_process notepad
wait_window Notepad gone 10 || fail "notepad closes"
key Return
expect "the pick stays on the clipboard: $first" wait_clipboard "$first" 10
expect "a balloon says to paste by hand" wait_until 10 balloon_shows 'The window to paste into is no longer in front\.'
expect "still the pick on the clipboard after the restore's delay" sh -c "sleep 1; [ \"\$(xclip -o -selection clipboard)\" = '$first' ]"
picker_stop
