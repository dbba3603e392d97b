#!/usr/bin/env bash
# The accent field: live preview while typing, the parse message in the error
# label, Save refused while the field is invalid, and swatches that replace the
# field and clear the error.
source "$(dirname "$0")/settings_lib.sh"

# preview_colour: the colour in the middle of the preview strip's first band.
preview_colour() {
  local c r
  c=($(probe client "$SETTINGS_CLASS"))
  r=($(control $ID_PREVIEW))
  screen_pixel $((c[0] + r[0] + r[2] / 6)) $((c[1] + r[1] + r[3] / 2))
}
preview_is() { [ "$(preview_colour)" = "$1" ]; }
# error_pixels COLOUR: pixels near the colour in the error label.
error_pixels() {
  local c r shot
  c=($(probe client "$SETTINGS_CLASS"))
  r=($(control $ID_ERROR))
  shot=$(region_shot error $((c[0] + r[0])) $((c[1] + r[1])) $((c[0] + r[0] + r[2])) $((c[1] + r[1] + r[3])))
  colour_count "$shot" "${r[2]}x${r[3]}+0+0" "$1" 10
}
# append_accent TEXT: types at the end of the accent field.
append_accent() {
  click_control $ID_ACCENT
  key End
  type_text "$1"
}
# What the program makes of the typed texts: their colours and parse messages.
TYPED=$(derived '#3fa' accent) COMPLETED=$(derived '#3fa9f5' accent)
ERROR_3FA9=$(parse_error '#3fa9') ERROR_X=$(parse_error '#3fa9f5x')
THIRD=$(preset 3)
[ -n "$TYPED" ] && [ -n "$COMPLETED" ] && [ -n "$ERROR_3FA9" ] && [ -n "$ERROR_X" ] && [ -n "$THIRD" ] ||
  fail "the probe reports the program's colours and messages"

settings_start
open_settings
expect "the preview starts in the saved accent" wait_until 5 preview_is "$E2E_ACCENT"
set_accent '#3fa'
expect "#3fa is valid: no error" control_text_is $ID_ERROR '""'
expect "#3fa is previewed at once as $TYPED" wait_until 5 preview_is "$TYPED"
append_accent 9
expect "one more digit shows the parse message in the error label" wait_until 5 control_text_is $ID_ERROR "$ERROR_3FA9"
expect "the preview keeps the last valid colour" preview_is "$TYPED"
expect "the message is drawn in the accent colour" test "$(error_pixels "$E2E_ACCENT")" -gt 20
click_control $ID_SAVE
expect "Save with an invalid accent keeps the window open" never 2 window_state "$SETTINGS_CLASS" gone
expect "and the message stays" control_text_is $ID_ERROR "$ERROR_3FA9"
expect "and nothing is written" test ! -e "$SETTINGS_FILE"
append_accent f5
expect "completing #3fa9f5 clears the error" wait_until 5 control_text_is $ID_ERROR '""'
expect "and previews $COMPLETED" wait_until 5 preview_is "$COMPLETED"

append_accent x
wait_until 5 control_text_is $ID_ERROR "$ERROR_X" ||
  fail "an invalid accent shows its message"
click_control $((ID_FIRST_SWATCH + 2))
expect "the third swatch replaces the field with $THIRD" wait_until 5 control_text_is $ID_ACCENT "\"$THIRD\""
expect "and clears the error" wait_until 5 control_text_is $ID_ERROR '""'
expect "and updates the preview" wait_until 5 preview_is "$(derived "$THIRD" accent)"

# The focused swatch has an inner frame in Text, which the preview (now showing
# the current palette) draws as its third band.
set_accent "$E2E_ACCENT"
click_control $ID_FIRST_SWATCH
c=($(probe client "$SETTINGS_CLASS"))
r=($(control $ID_FIRST_SWATCH))
p=($(control $ID_PREVIEW))
expect "the focused swatch shows an inner frame in Text ($(palette default text))" \
  test "$(screen_pixel $((c[0] + r[0] + 2)) $((c[1] + r[1] + r[3] / 2)))" = "$(palette default text)"
expect "the preview's third band is Text too" \
  test "$(screen_pixel $((c[0] + p[0] + p[2] - 4)) $((c[1] + p[1] + p[3] / 2)))" = "$(palette default text)"
expect "inside it the preset's colour" test "$(screen_pixel $((c[0] + r[0] + r[2] / 2)) $((c[1] + r[1] + r[3] / 2)))" = "$(preset 1)"

# Upper-case input is stored in the canonical form.
set_accent "${THIRD^^}"
canonical=$(derived "${THIRD^^}" accent)
click_control $ID_SAVE
wait_window "$SETTINGS_CLASS" gone 10 || fail "Save with a valid accent closes the window"
expect "the accent ${THIRD^^} is saved as $canonical" wait_until 10 grep -qx "  \"accent\": \"$canonical\"," "$SETTINGS_FILE"
expect "and the tray icon follows" wait_until 10 tray_shows "$canonical"
