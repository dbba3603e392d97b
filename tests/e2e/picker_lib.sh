# The popup's end-to-end tests share these, on top of lib.sh: where the popup's
# parts are on the screen, opening it, reading its search box and notepad, and
# comparing parts of screenshots.
#
#   use_fixture                    the 60-entry user catalogue "(^_^)00".."(^_^)59": "alpha" 00-29,
#                                  "beta" 30-49, "gamma" 50-59, tags "fixture" and "n00".."n59"
#   picker_start [SETTINGS_JSON]   tindrel.exe with those settings, its popup created
#   picker_stop                    ends it and waits until its windows are gone
#   open_picker                    hotkey until the popup shows (the 300 ms guard and start-up allowed for)
#   picker_layout                  sets PX PY PW PH (the popup on the screen), the rows
#                                  TITLE_* SEARCH_* CHIPS_* GRID_* (L T R B, screen coordinates),
#                                  COLS TILE_W ROW_H and DPI, as the program's own geometry places
#                                  them (probe layout), EDIT_* (the search box's real edit
#                                  control), and EXPECTED (the popup's rectangle by the
#                                  program's placement rule: "L T R B")
#   cell_centre I                  "x y" of the middle of result I's cell at scroll 0
#   search_text                    the search box's text
#   notepad_start / notepad_text   a Wine notepad to pick into, and its text
set -uo pipefail

PICKER_FIXTURE=$E2E_ROOT/tests/e2e/fixtures/picker_kaomoji.json

use_fixture() { write_config kaomoji.json "$(cat "$PICKER_FIXTURE")"; }

picker_start() {
  [ -n "${1:-}" ] && write_config settings.json "$1"
  start_tindrel app
  wait_window TindrelPopup exists 30
}

# After an earlier test's desktop went away, the X keyboard focus may rest on no
# window, and keys (the hotkey among them) reach no Wine program: give it back to
# the Wine desktop. Done only then, since focusing the desktop would deactivate
# the Windows program in front (notepad).
focus_wine_desktop() { xdotool search --name 'Wine desktop' windowfocus >/dev/null 2>&1; }
focus_desktop() { xdotool getwindowfocus >/dev/null 2>&1 || focus_wine_desktop; }

# A press right after a hide is ignored (300 ms guard), and the hotkey is
# registered a moment after the popup exists: press again until it shows.
open_picker() {
  local deadline=$((SECONDS + 20))
  # A pointer resting where the popup appears would hover, and so select, a tile.
  xdotool mousemove 5 5
  focus_desktop
  local tries=0
  while [ $SECONDS -lt $deadline ]; do
    window_state TindrelPopup visible && return 0
    # Wine sees keys only while one of its windows has the X focus; a focus left
    # on a window that has just gone would swallow every further press.
    [ $((tries++)) -eq 0 ] || focus_wine_desktop
    key ctrl+alt+k
    wait_window TindrelPopup visible 1 && return 0
  done
  note "the popup did not show; windows: $(probe windows | tr '\n' ';')"
  screenshot no-popup >/dev/null
  return 1
}

picker_layout() {
  local name a b c d
  while read -r name a b c d; do
    case $name in
      popup) PX=$a PY=$b PW=$((c - a)) PH=$((d - b)) ;;
      expected) EXPECTED="$a $b $c $d" ;;
      title) TITLE_L=$a TITLE_T=$b TITLE_R=$c TITLE_B=$d ;;
      search) SEARCH_L=$a SEARCH_T=$b SEARCH_R=$c SEARCH_B=$d ;;
      chips) CHIPS_L=$a CHIPS_T=$b CHIPS_R=$c CHIPS_B=$d ;;
      grid) GRID_L=$a GRID_T=$b GRID_R=$c GRID_B=$d ;;
      edit) EDIT_L=$a EDIT_T=$b EDIT_R=$c EDIT_B=$d ;;
      cols) COLS=$a ;;
      tile_w) TILE_W=$a ;;
      row_h) ROW_H=$a ;;
      dpi) DPI=$a ;;
    esac
  done < <(probe layout)
}

cell_centre() {
  echo "$((GRID_L + $1 % COLS * TILE_W + TILE_W / 2)) $((GRID_T + $1 / COLS * ROW_H + ROW_H / 2))"
}

# The quoted text of the first child of CLASS in a window's text listing.
child_text() { probe texts "$1" | sed -n "s/^\"$2\" \"\(.*\)\"\$/\1/p" | head -n 1; }
search_text() { child_text TindrelPopup Edit; }

notepad_start() {
  focus_desktop
  start_wine notepad notepad
  wait_window Notepad visible 30
}
notepad_text() { child_text Notepad Edit; }
# foreground_is CLASS: the foreground window has that class.
foreground_is() { probe focus | grep -q "^\"$1\" "; }

# Predicates for wait_until, which runs its command again on every try.
search_is() { [ "$(search_text)" = "$1" ]; }
notepad_is() { [ "$(notepad_text)" = "$1" ]; }
# region_hash L T R B: a hash of that part of the screen; region_changed HASH L T R B:
# that part no longer has the hash HASH.
region_hash() { probe hash "$1" "$2" $(($3 - $1)) $(($4 - $2)); }
region_changed() { [ "$(region_hash "${@:2}")" != "$1" ]; }

# Ends tindrel.exe and waits until the Wine desktop has let go of its windows, so
# that the next start does not find them and take itself for a second instance.
picker_stop() {
  stop_process app
  wait_window TindrelMessageWindow gone 10
}
