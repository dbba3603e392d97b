#!/usr/bin/env bash
# A new accent saved in the settings window repaints the popup in the new
# palette, and the search box keeps its font although the theme change deleted
# every cached font, the one the box was given included.
source "$(dirname "$0")/settings_lib.sh"  # and with it the popup's helpers

use_fixture
write_config settings.json '{"paste_after_pick": false}'
settings_start

# search_mask NAME BG: the search box's text as white on black, whatever its colours.
search_mask() {
  local shot
  shot=$(region_shot "$1" $((SEARCH_L + $(S 10))) $((SEARCH_T + $(S 8))) $((SEARCH_L + $(S 10) + 40)) $((SEARCH_B - $(S 8))))
  convert "$shot" -fuzz 8% -fill black -opaque "$2" -fill white +opaque black "$shot" && echo "$shot"
}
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
before=$(search_mask font-before '#0d070a')
expect "the rim is in the old Bg" test "$(pixel "$(screenshot old)" $((PX + 1)) $((PY + 1)))" = '#0d070a'
key Escape
wait_window TindrelPopup hidden 5

open_settings
set_accent '#3fa9f5'
click_control $ID_SAVE
wait_window "$SETTINGS_CLASS" gone 10 || fail "Save closes the settings window"

expect "the popup opens after the theme change" show_query
expect "the rim is in the new Bg" wait_until 5 eval 'test "$(pixel "$(screenshot new)" $((PX + 1)) $((PY + 1)))" = "#070b0d"'
expect "the search box draws its text in the same font as before" \
  same_image "$before" "$(search_mask font-after '#070b0d')"
picker_stop
