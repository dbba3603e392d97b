#!/usr/bin/env bash
# The popup's picture at 96 and 144 DPI, with the default accent and another:
# 1100 x 700 (1650 x 1050) centred on the work area, and sampled pixels in the
# colours of their palette roles.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picker_lib.sh"

# Palettes derived from the two accents: Accent Panel Bg Selected.
declare -A ROLES=(
  ["#ff6fae"]="#ff6fae #180c11 #0d070a #461f30"
  ["#3fa9f5"]="#3fa9f5 #0c1317 #070b0d #163143"
)

# look DPI ACCENT WIDTH HEIGHT
look() {
  local dpi=$1 accent=$2 width=$3 height=$4
  expect "tindrel.exe starts with $accent" picker_start "{\"accent\": \"$accent\", \"paste_after_pick\": false}"
  expect "the popup opens at $dpi DPI with $accent" open_picker
  picker_layout
  local bar
  bar=($(taskbar_rect))
  expect "the popup is ${width}x${height}" test "$PW $PH" = "$width $height"
  expect "centred on the work area above the taskbar" \
    test "$PX $PY" = "$(((2560 - PW) / 2)) $(((bar[1] - PH) / 2))"
  local shot roles
  shot=$(screenshot "popup-$dpi-${accent#\#}")
  note "screenshot $shot"
  roles=(${ROLES[$accent]})
  local m6=$(S 6) tile_l=$((GRID_L + $(S 2))) tile_t=$((GRID_T + $(S 2)))
  while read -r what x y role; do
    expect "$what is ${roles[$role]}" test "$(pixel "$shot" $((PX + x)) $((PY + y)))" = "${roles[$role]}"
  done <<EOF
rim 1 1 2
rim $((PW - 2)) $((PH / 2)) 2
panel $((m6 + 2)) $((m6 + 2)) 1
panel $((PW - m6 - 3)) $((PH - m6 - 3)) 1
search-frame $((SEARCH_L - PX)) $((SEARCH_T - PY)) 0
search-frame $((SEARCH_R - PX - 1)) $((SEARCH_B - PY - 1)) 0
inside-search-frame $((SEARCH_L - PX + 1)) $((SEARCH_T - PY + 1)) 2
selected-tile-frame $((tile_l - PX)) $((tile_t - PY)) 0
selected-tile $((tile_l - PX + 2)) $((tile_t - PY + 2)) 3
EOF
  picker_stop
}

look 96 '#ff6fae' 1100 700
look 96 '#3fa9f5' 1100 700
set_dpi 144
look 144 '#ff6fae' 1650 1050
look 144 '#3fa9f5' 1650 1050
