#!/usr/bin/env bash
# A new accent saved in the settings window repaints the popup in the new
# palette, and the search box keeps its font although the theme change deleted
# every cached font, the one the box was given included.
source "$(dirname "$0")/settings_lib.sh"  # and with it the popup's helpers

use_fixture
write_config settings.json '{"paste_after_pick": false}'
settings_start

# search_mask NAME BG: the start of the search box's text as white on black,
# whatever its colours.
search_mask() {
  local shot
  shot=$(region_shot "$1" $EDIT_L $EDIT_T $((EDIT_L + 40)) $EDIT_B) || return 1
  convert "$shot" -fuzz 8% -fill black -opaque "$2" -fill white +opaque black "$shot" && echo "$shot"
}
old_bg=$(palette default bg) new_bg=$(palette blue bg)
# show_query: the popup open with its query unselected; spaces keep the caret
# away from the letters.
show_query() {
  open_picker || return 1
  key End
  picker_layout
}

expect "the popup opens" open_picker
type_text 'n15   '
expect "the query is typed" wait_until 5 search_is 'n15   '
key Escape
show_query
before=$(search_mask font-before "$old_bg")
expect "the rim is in the old Bg" test "$(screen_pixel $((PX + 1)) $((PY + 1)))" = "$old_bg"
key Escape
wait_window TindrelPopup hidden 5

open_settings
set_accent "$(palette blue accent)"
click_control $ID_SAVE
wait_window "$SETTINGS_CLASS" gone 10 || fail "Save closes the settings window"

expect "the popup opens after the theme change" show_query
rim_is() { [ "$(screen_pixel $((PX + 1)) $((PY + 1)))" = "$1" ]; }
expect "the rim is in the new Bg" wait_until 5 rim_is "$new_bg"
expect "the search box draws its text in the same font as before" \
  same_image "$before" "$(search_mask font-after "$new_bg")"
picker_stop
