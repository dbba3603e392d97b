#!/usr/bin/env bash
# A 6,500-entry catalogue scrolls to its end: 600 results are drawable at first,
# and the limit grows by 400 each time the wheel nears the end of what is drawn,
# until the last entry can be reached and picked.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picker_lib.sh"

big=$(awk 'BEGIN {
  printf "["
  for (i = 0; i < 6500; i++) printf "%s{\"t\":\"(-_-)%04d\",\"c\":\"c%d\",\"g\":[],\"l\":[]}", (i ? "," : ""), i, i % 5
  printf "]"
}')
write_config kaomoji.json "$big"
picker_start '{"paste_after_pick": false}'
expect "the popup opens" open_picker
picker_layout

# 6,500 results in 7 columns are 929 rows; the last row holds entries 6496-6499.
xdotool mousemove $(cell_centre 0)
started=$(date +%s%N)
xdotool click --repeat 1000 --delay 2 5
bottom_row_y=$((GRID_B - ROW_H / 2))
last_x=$((GRID_L + 3 * TILE_W + TILE_W / 2))
# The scroll thumb (AccentDim, right of the grid) reaches the grid's bottom row
# once the end is reached.
thumb_at_bottom() {
  local shot
  shot=$(region_shot end $GRID_R $((GRID_B - 2)) $((PX + PW)) $((GRID_B - 1))) &&
    [ "$(colour_count "$shot" "$((PX + PW - GRID_R))x1+0+0" "$(palette default accent_dim)" 0)" -gt 0 ]
}
expect "a thousand notches reach the end" wait_until 30 thumb_at_bottom
note "1000 wheel notches and the final paint took $((($(date +%s%N) - started) / 1000000)) ms"
click $last_x $bottom_row_y
expect "the last tile holds the last entry" wait_clipboard '(-_-)6499' 5

# The keyboard reaches the end too: a new query starts again at 600 drawable
# results, and Page Down raises the limit along with the selection.
expect "the popup opens again" open_picker
before=$(region_hash $((TITLE_L + PW / 2)) $TITLE_T $TITLE_R $TITLE_B)
type_text '_-)'
expect "the query \"_-)\" refilters" \
  wait_until 10 region_changed "$before" $((TITLE_L + PW / 2)) $TITLE_T $TITLE_R $TITLE_B
for i in $(seq 1 200); do echo Page_Down; done | xargs xdotool key --clearmodifiers --delay 5
key Return
expect "Page Down to the end and Enter picks the last entry" wait_clipboard '(-_-)6499' 10
picker_stop
