#!/usr/bin/env bash
# The popup's picture at 96 and 144 DPI, with the default accent and the other
# built-in one: 1100 x 700 (1650 x 1050), placed where the program's placement
# rule puts it on the work area, and sampled pixels in the colours of their
# palette roles as the self-test reports them.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picker_lib.sh"

# look DPI THEME WIDTH HEIGHT: THEME names a palette of the self-test report.
look() {
  local dpi=$1 theme=$2 width=$3 height=$4 accent
  accent=$(palette "$theme" accent)
  expect "tindrel.exe starts with $accent" picker_start "{\"accent\": \"$accent\", \"paste_after_pick\": false}"
  expect "the popup opens at $dpi DPI with $accent" open_picker
  picker_layout
  expect "the popup is ${width}x${height}" test "$PW $PH" = "$width $height"
  expect "placed by the program's rule, centred on the work area above the taskbar" \
    test "$PX $PY $((PX + PW)) $((PY + PH))" = "$EXPECTED"
  note "screenshot $(screenshot "popup-$dpi-${accent#\#}" "${PW}x${PH}+$PX+$PY")"
  local tile
  tile=($(probe tile 0))
  while read -r what x y role; do
    expect "$what is $role $(palette "$theme" "$role")" test "$(screen_pixel "$x" "$y")" = "$(palette "$theme" "$role")"
  done <<EOF2
rim $((PX + 1)) $((PY + 1)) bg
rim $((PX + PW - 2)) $((PY + PH / 2)) bg
panel $(((PX + TITLE_L) / 2)) $((PY + PH / 2)) panel
panel $((PX + PW / 2)) $(((GRID_B + PY + PH) / 2)) panel
search-frame $SEARCH_L $SEARCH_T accent
search-frame $((SEARCH_R - 1)) $((SEARCH_B - 1)) accent
inside-search-frame $((SEARCH_L + 1)) $((SEARCH_T + 1)) bg
selected-tile-frame ${tile[0]} ${tile[1]} accent
selected-tile $((tile[0] + 2)) $((tile[1] + 2)) selected
EOF2
  picker_stop
}

look 96 default 1100 700
look 96 blue 1100 700
set_dpi 144
look 144 default 1650 1050
look 144 blue 1650 1050
