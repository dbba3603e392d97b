#!/usr/bin/env bash
# Start-up: the icon appears in the notification area tinted with the accent, its
# tip names the hotkey, the hidden message window exists, and a left click on the
# icon toggles the picker.
source "$(dirname "$0")/tray_lib.sh"

expect "no accent-coloured icon before the start" test -z "$(icon_box)"
start_tindrel app
expect "the icon's tip reads Tindrel (Ctrl+Alt+K)" wait_tooltip 'Tindrel \(Ctrl\+Alt\+K\)' 30

box=($(icon_box))
expect "an accent-coloured icon is in the notification area" test ${#box[@]} -eq 4
note "icon box ${box[*]} (w h x y)"
expect "it is an icon-sized picture, at most 16x16" test "${box[0]}" -le 16 -a "${box[1]}" -le 16 -a "${box[0]}" -ge 8
shot=$(region_shot icon "${box[2]}" "${box[3]}" $((box[2] + box[0])) $((box[3] + box[1])))
solid=$(colour_count "$shot" "${box[0]}x${box[1]}+0+0" "$E2E_ACCENT" 1)
expect "most of its shape is exactly $E2E_ACCENT ($solid of $((box[0] * box[1])) pixels)" \
  test $((solid * 2)) -ge $((box[0] * box[1]))
screenshot notification-area 200x60+2360+1390 >/dev/null

window=$(probe window TindrelMessageWindow)
expect "the hidden message window titled Tindrel exists" test "$(echo "$window" | cut -d' ' -f3,9-)" = '0 "Tindrel"'

expect "the popup exists, hidden" window_state TindrelPopup hidden
icon_click 1
expect "a left click on the icon shows the picker" wait_window TindrelPopup visible 10
screenshot picker-open >/dev/null
icon_click 1
expect "a second left click hides it" wait_window TindrelPopup hidden 10
expect "the program still runs" running app
