# The tray application's end-to-end tests share these, on top of lib.sh: starting
# the program until its icon is in the notification area, finding and clicking the
# icon, reading the tray menu's rows and choosing one.
#
#   start_app [NAME]      tindrel.exe started, its icon's tip shown (any hotkey)
#   icon_box              "w h x y" of the accent-coloured icon in the notification area
#   icon_click [BUTTON]   clicks the middle of the icon
#   open_menu             right click on the icon; sets MENU_ROWS ("text text text rule text")
#                         and MENU_Y (the middle of each row, screen y) and MENU_X
#   choose_row N          clicks row N (1-based, the rule counts) of the open menu
#   menu_key KEY          presses KEY with the pointer on the menu's frame: without a
#                         window manager, Wine hands a key to the window under the
#                         pointer unless the active window is a visible one
#   icon_gone             no accent-coloured icon in the notification area (the tip
#                         cannot tell: Wine keeps a removed icon's tooltip window)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The tint of the icon is exact in its solid middle: little fuzz is needed.
ICON_FUZZ=3

start_app() {
  start_tindrel "${1:-app}"
  wait_tooltip 'Tindrel \(.*\)' 30
}

icon_box() { tray_icon_box "$E2E_ACCENT" "$ICON_FUZZ"; }

# The icon keeps its place while the program runs: it is looked for once.
ICON_AT=()
icon_click() {
  local box
  if [ ${#ICON_AT[@]} -eq 0 ]; then
    box=($(icon_box)) || return 1
    ICON_AT=($((box[2] + box[0] / 2)) $((box[3] + box[1] / 2)))
  fi
  click "${ICON_AT[@]}" "${1:-1}"
}

# A balloon (the program's own, of a reload or a taken hotkey) would cover the
# menu's rows: it is closed first, as a person would click it away, rather than
# waited out (Wine shows one for ten seconds).
no_balloon() { ! probe tooltips | grep -qE '^0x[0-9a-f]+ 1 1 '; }
close_balloons() {
  no_balloon && return 0
  probe close-balloons >/dev/null
  wait_until 5 no_balloon
}

open_menu() {
  local rect
  close_balloons || true
  icon_click 3 || return 1
  wait_window '#32768' visible 10 || return 1
  # The icon's tip would cover the menu's last row: the pointer leaves the icon.
  xdotool mousemove 1280 700
  wait_until 5 tip_hidden || true
  rect=($(probe window '#32768' | cut -d' ' -f4-7))
  MENU_X=$((rect[0] + rect[2] / 2)) MENU_CORNER="$((rect[0] + 1)) $((rect[1] + 1))"
  # The window shows before its rows are painted: its rows are read until the
  # menu stays the same while they are read, with no balloon come up over them.
  local inside="$((rect[0] + 2)) $((rect[1] + 2)) $((rect[2] - 4)) $((rect[3] - 4))" before tries
  for tries in $(seq 50); do
    before=$(probe hash $inside)
    menu_rows
    if [ -n "$MENU_ROWS" ] && [ "$(probe hash $inside)" = "$before" ]; then
      no_balloon && return 0
      close_balloons
    fi
    snooze 0.05
  done
  return 1
}
# menu_rows: MENU_ROWS and MENU_Y from the menu inside its frame, whose text rows
# are tall and whose rule is a thin dark line.
menu_rows() {
  local shot band
  shot=$(region_shot menu $((rect[0] + 2)) $((rect[1] + 2)) $((rect[0] + rect[2] - 2)) $((rect[1] + rect[3] - 2)))
  MENU_ROWS="" MENU_Y=()
  while read -r top height darkest; do
    if [ "$height" -le 2 ] && [ "$darkest" -lt 64 ]; then band=rule; else band=text; fi
    MENU_ROWS="${MENU_ROWS:+$MENU_ROWS }$band"
    MENU_Y+=($((rect[1] + 2 + top + height / 2)))
  done < <(row_bands "$shot" "$((rect[2] - 4))x$((rect[3] - 4))+0+0")
}

tip_hidden() { ! probe tooltips | grep -qE '^0x[0-9a-f]+ 1 0 '; }

menu_key() {
  xdotool mousemove $MENU_CORNER
  key "$1"
}

choose_row() { click "$MENU_X" "${MENU_Y[$(($1 - 1))]}"; }

icon_gone() { ! icon_box >/dev/null; }
