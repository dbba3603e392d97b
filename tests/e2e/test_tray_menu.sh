#!/usr/bin/env bash
# The tray menu: five rows; Escape runs nothing; "Open picker" shows the picker;
# "Reload data" reports a valid user catalogue's size and an invalid one's error
# in balloons; "Settings…" opens the settings window; "Exit" removes the icon and
# ends the program with code 0.
source "$(dirname "$0")/tray_lib.sh"

start_app
open_menu
screenshot open 160x160+2400+1290 >/dev/null
expect "a right click opens the menu: three items, a rule, one item" test "$MENU_ROWS" = "text text text rule text"
menu_key Escape
expect "Escape closes it" wait_window '#32768' gone 10

open_menu
choose_row 1
expect "Open picker shows the picker" wait_window TindrelPopup visible 10
# Commands run in the order they were chosen: a command of the Escape would have
# run before this one.
expect "the Escape ran no command: no settings window, no balloon, still running" \
  eval '! window_state TindrelSettings visible && ! balloon_shows ".*" && running app'
key Escape
expect "which Escape hides again" wait_window TindrelPopup hidden 10

write_config kaomoji.json '[{"t":"(•_•)","c":"faces","g":["plain"],"l":[]},
{"t":"ʕ•ᴥ•ʔ","c":"bears","g":["bear"],"l":["Bear face"]},
{"t":"(=^･ω･^=)","c":"faces","g":["cat"],"l":[]}]'
open_menu
choose_row 3
expect "Reload data with 3 entries in 2 categories: balloon Data reloaded / 3 kaomoji in 2 categories" \
  wait_balloon_titled "Data reloaded" 1 "3 kaomoji in 2 categories" 15
screenshot reloaded 500x200+2060+1260 >/dev/null

write_config kaomoji.json '[{"t": 5}]'
open_menu
choose_row 3
expect "Reload data with an invalid catalogue: warning balloon Reload failed with the reader's message" \
  wait_balloon_titled "Reload failed" 2 ".+" 15
note "$(probe tooltips | grep -E '^0x[0-9a-f]+ 1 1 ')"
screenshot reload-failed 500x200+2060+1260 >/dev/null

open_menu
choose_row 2
expect "Settings… opens the settings window" wait_window TindrelSettings visible 15

open_menu
choose_row 5
expect "Exit ends the program with code 0" test "$(wait_exit app 15)" = 0
expect "and removes its icon" wait_until 10 icon_gone
