#!/usr/bin/env bash
# The popup's mouse at 96 DPI: a click on the rim hides it; hovering selects;
# the wheel scrolls the grid one row per notch (also over the search box) and
# the chip strip 80 px; a category chip filters and a second click clears it; a
# right click toggles a favourite (file, star, chip count); the favourites chip
# shows only favourites.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picker_lib.sh"

use_fixture
picker_start '{"paste_after_pick": false}'

# click_pick I WANT: a left click on the cell where result I sits at scroll 0.
click_pick() {
  click $(cell_centre "$1")
  wait_clipboard "$2" 5 && wait_window TindrelPopup hidden 5
}

expect "the popup opens" open_picker
picker_layout
click $((PX + 2)) $((PY + PH / 2))
expect "a click on the rim hides the popup" wait_window TindrelPopup hidden 5

open_picker
picker_layout
xdotool mousemove $(cell_centre 9)
key Return
expect "hovering a tile selects it: Enter picks (^_^)09" wait_clipboard '(^_^)09' 5
wait_window TindrelPopup hidden 5
open_picker
expect "a click on the first cell picks (^_^)00" click_pick 0 '(^_^)00'
open_picker
xdotool mousemove $(cell_centre 0) click 5
expect "one notch down over the grid moves it one row: the first cell holds (^_^)07" click_pick 0 '(^_^)07'
open_picker
xdotool mousemove $(((SEARCH_L + SEARCH_R) / 2)) $(((SEARCH_T + SEARCH_B) / 2)) click 5
expect "the wheel over the search box scrolls the grid too: (^_^)14" click_pick 0 '(^_^)14'
open_picker
xdotool mousemove $(cell_centre 0) click 4 click 4
expect "two notches up: back to (^_^)00" click_pick 0 '(^_^)00'

# Chips: the favourites chip, the recent chip (the picks above), then "alpha 30",
# "beta 20", "gamma 10"; each chip's top edge is a run of its frame colour along the strip's first row.
pal_accent=$(palette default accent) pal_dim=$(palette default accent_dim)
chip_spans() {
  local shot
  shot=$(region_shot chips $CHIPS_L $CHIPS_T $CHIPS_R $((CHIPS_T + 1))) || return 1
  convert "$shot" txt:- | awk -v a="${pal_accent^^}" -v d="${pal_dim^^}" -v l=$CHIPS_L '
    NR > 1 { split($1, xy, ","); on = ($3 == a || $3 == d) }
    NR > 1 && on && !was { start = xy[1] }
    NR > 1 && !on && was { print l + start, l + xy[1] - 1 }
    NR > 1 { was = on }
    END { if (was) print l + start, l + xy[1] }'
}
open_picker
spans=()
while read -r from to; do spans+=("$(((from + to) / 2))"); done < <(chip_spans)
expect "five chips along the strip" test ${#spans[@]} = 5
chip_y=$(((CHIPS_T + CHIPS_B) / 2))
click ${spans[3]} $chip_y
expect "the \"beta\" chip filters: the first cell holds (^_^)30" click_pick 0 '(^_^)30'
open_picker
click ${spans[3]} $chip_y
expect "a second click clears it: the first cell holds (^_^)00" click_pick 0 '(^_^)00'

# Favourites.
# The star's corner of the first tile: the top right of the tile's place (the
# program's own tile rectangle), inside its selection frame.
star_corner() {
  local t
  t=($(probe tile 0))
  echo "$((t[2] - TILE_W / 5)) $((t[1] + 3)) $((t[2] - 3)) $((t[1] + ROW_H / 4))"
}
accent_pixels() {
  local c
  c=($(star_corner))
  colour_count "$(region_shot favourites ${c[@]})" "$((c[2] - c[0]))x$((c[3] - c[1]))+0+0" "$pal_accent" 10
}
open_picker
chip0_plain=$(region_hash ${spans[0]} $CHIPS_T $((spans[0] + 1 + (spans[1] - spans[0]) / 2)) $CHIPS_B)
expect "no star on the first tile" test "$(accent_pixels)" = 0
stamp=$(file_stamp "$E2E_CONFIG/favorites.json")
click $(cell_centre 3) 3
expect "a right click saves the favourite" wait_file_change "$E2E_CONFIG/favorites.json" "$stamp" 5
expect "favorites.json holds it" test "$(cat "$E2E_CONFIG/favorites.json")" = '["(^_^)03"]'
expect "the favourite now stands first, with a star" wait_until 5 test "$(accent_pixels)" -gt 0
chip0_changed() {
  region_changed "$chip0_plain" ${spans[0]} $CHIPS_T $((spans[0] + 1 + (spans[1] - spans[0]) / 2)) $CHIPS_B
}
expect "the favourites chip's count changed" chip0_changed
stamp=$(file_stamp "$E2E_CONFIG/favorites.json")
click $(cell_centre 0) 3
expect "a second right click removes it" wait_file_change "$E2E_CONFIG/favorites.json" "$stamp" 5
expect "favorites.json is empty again" test "$(cat "$E2E_CONFIG/favorites.json")" = '[]'
expect "the chip shows the old count again" eval '! chip0_changed'

click $(cell_centre 5) 3                      # (^_^)05, now pinned first
wait_until 5 test "$(cat "$E2E_CONFIG/favorites.json")" = '["(^_^)05"]'
click $(cell_centre 12) 3                     # (^_^)12: places after the old one of 05 are unchanged
expect "two favourites, newest first" \
  wait_until 5 test "$(cat "$E2E_CONFIG/favorites.json")" = '["(^_^)12","(^_^)05"]'
click ${spans[0]} $chip_y
third=$((GRID_L + 2 * TILE_W))
shot=$(region_shot favourites-only $((third + 4)) $((GRID_T + 4)) $((third + TILE_W - 4)) $((GRID_T + ROW_H - 4)))
expect "with the favourites chip on, the third cell is empty (all Panel)" \
  test "$(colour_count "$shot" "$((TILE_W - 8))x$((ROW_H - 8))+0+0" "$(palette default panel)" 0)" \
  = $(((TILE_W - 8) * (ROW_H - 8)))
expect "the second cell holds (^_^)05" click_pick 1 '(^_^)05'
open_picker
expect "the first cell holds (^_^)12" click_pick 0 '(^_^)12'
picker_stop

# The chip strip of the built-in catalogue is wider than the popup.
rm -f "$E2E_CONFIG/kaomoji.json" "$E2E_CONFIG/favorites.json"
picker_start '{"paste_after_pick": false}'
open_picker
picker_layout
# Compared past the first chip: Wine centres a label whose chip starts left of
# the window's edge one pixel off, and that chip is at -62 after the notch.
xdotool mousemove $((CHIPS_L + 300)) $(((CHIPS_T + CHIPS_B) / 2))
before=$(region_shot strip-before $((CHIPS_L + 80 + 200)) $CHIPS_T $CHIPS_R $CHIPS_B)
xdotool click 5
strip_moved_80() {
  same_image "$before" "$(region_shot strip-after $((CHIPS_L + 200)) $CHIPS_T $((CHIPS_R - 80)) $CHIPS_B)"
}
expect "one notch over the chip strip moves it 80 px to the left" wait_until 5 strip_moved_80
picker_stop
