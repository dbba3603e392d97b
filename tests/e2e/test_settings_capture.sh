#!/usr/bin/env bash
# The hotkey capture box: a complete combination replaces the pending hotkey, a
# key without a modifier, a modifier alone or an unnamed key change nothing, a key
# with Shift alone is refused in the error label, and plain Tab, Shift+Tab,
# Enter, Esc and Alt+F4 keep their dialog meaning, so the keyboard alone can
# leave the box, save and close.
source "$(dirname "$0")/settings_lib.sh"

# box_shot LABEL: the hotkey box's pixels, to tell whether its text changed.
box_shot() {
  local c r
  c=($(probe client "$SETTINGS_CLASS"))
  r=($(control $ID_HOTKEY_BOX))
  region_shot "box-$1" $((c[0] + r[0])) $((c[1] + r[1])) $((c[0] + r[0] + r[2])) $((c[1] + r[1] + r[3]))
}
box_differs() { ! same_image "$1" "$(box_shot "$2")"; }
# frame_colour: the colour of the box's top edge.
frame_colour() {
  local c r
  c=($(probe client "$SETTINGS_CLASS"))
  r=($(control $ID_HOTKEY_BOX))
  screen_pixel $((c[0] + r[0] + r[2] / 2)) $((c[1] + r[1]))
}
frame_is() { [ "$(frame_colour)" = "$1" ]; }
# label_refuses NAME: the error label names the refused combination.
label_refuses() { control_text $ID_ERROR | grep -qE "^\".*$1"; }
saved_hotkey() { grep -q "^  \"hotkey\": \"$1\",\$" "$SETTINGS_FILE"; }

# What the box holds, as a screen reader reads it (for a failure's report).
box_value() { probe acc "$SETTINGS_CLASS/$ID_HOTKEY_BOX" | grep -m1 '^self ' | grep -oE '"[^"]*" "[^"]*"' | head -n 1; }

settings_start
open_settings
before=$(box_shot start)
key ctrl+alt+k
expect "the current hotkey pressed in the box does not open the picker" never 1 window_state TindrelPopup visible
capture ctrl+alt+shift+super+z
wait_until 5 box_differs "$before" five || fail "Ctrl+Alt+Shift+Win+Z changes the box"
five=$(box_shot five)
for combo in k ctrl ctrl+Left shift ctrl+comma F10; do
  key "$combo"
  expect "$combo changes nothing in the box" same_image "$five" "$(box_shot "after-$combo")"
done
# Shift alone would take over typing: refused with the reason, the box unchanged.
key shift+k
expect "Shift+K is refused in the error label" wait_until 5 label_refuses 'Shift\+K'
expect "and the box still shows the last hotkey" same_image "$five" "$(box_shot after-shift-k)"
# Either Windows key counts as Win: the left and the right one show the same text.
capture ctrl+super+x
left=$(box_shot left-win)
key ctrl+alt+k
wait_until 5 box_differs "$left" ctrl-alt-k || fail "Ctrl+Alt+K changes the box"
key ctrl+Super_R+x
expect "the right Windows key shows as Win too" wait_until 5 same_image "$left" "$(box_shot right-win)"
key alt+space
expect "Alt+Space is captured (the box changes)" wait_until 5 box_differs "$left" alt-space
expect "and opens no window menu" never 1 window_state '#32768' visible
# The frame follows the focus: Accent in the box, AccentDim (as the Save button) outside.
expect "the focused box is framed in the accent" frame_is "$E2E_ACCENT"
click_control $ID_PASTE
expect "the box left behind is framed in AccentDim" wait_until 5 frame_is "$(palette default accent_dim)"
click_control $ID_PASTE
click_control $ID_HOTKEY_BOX
expect "clicking the box frames it in the accent again" wait_until 5 frame_is "$E2E_ACCENT"
key ctrl+alt+shift+super+z
click_control $ID_SAVE
wait_window "$SETTINGS_CLASS" gone 10 || fail "Save closes the window"
expect "Ctrl+Alt+Shift+Win+Z is saved" wait_until 10 saved_hotkey 'Ctrl+Alt+Shift+Win+Z'

open_settings
key alt+F4
expect "Alt+F4 in the box closes the window" wait_window "$SETTINGS_CLASS" gone 10
open_settings
capture ctrl+alt+shift+x
key Escape
expect "Esc in the box cancels" wait_window "$SETTINGS_CLASS" gone 10
expect "and saves nothing" saved_hotkey 'Ctrl+Alt+Shift+Win+Z'
open_settings
key Tab
wait_until 5 focus_id_is $ID_START_WITH_WINDOWS || note "after Tab: focus $(probe focus), box $(box_value)"
expect "Tab leaves the box for \"Start with Windows\"" wait_until 5 focus_id_is $ID_START_WITH_WINDOWS
key shift+Tab
expect "Shift+Tab comes back to the box" wait_until 5 focus_is TindrelHotkeyBox
click_control $ID_PASTE
expect "clicking another control moves the focus out of the box" wait_until 5 focus_id_is $ID_PASTE
click_control $ID_PASTE
# Outside the box Tab walks the controls in creation order.
key Tab
expect "Tab moves from \"Paste after picking\" to \"Always on top\"" wait_until 5 focus_id_is 22
key shift+Tab shift+Tab
expect "Shift+Tab twice reaches \"Start with Windows\"" wait_until 5 focus_id_is $ID_START_WITH_WINDOWS
key shift+Tab
expect "and once more the hotkey box" wait_until 5 focus_id_is $ID_HOTKEY_BOX
capture ctrl+alt+shift+y
key Tab
expect "Tab takes the captured hotkey out of the box" wait_until 5 focus_id_is $ID_START_WITH_WINDOWS
key Return
expect "Enter then saves and closes" wait_window "$SETTINGS_CLASS" gone 10
expect "Ctrl+Alt+Shift+Y is saved" wait_until 10 saved_hotkey 'Ctrl+Alt+Shift+Y'
expect "and opens the picker" hotkey_opens_picker ctrl+alt+shift+y
