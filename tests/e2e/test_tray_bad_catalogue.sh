#!/usr/bin/env bash
# A user catalogue that does not parse stops the start: a message box says so,
# no icon appears, and the program ends with code 1 once the box is dismissed.
source "$(dirname "$0")/tray_lib.sh"

write_config kaomoji.json '[{"t": "(•_•)", "c": "faces",]'
start_tindrel app
expect "a message box captioned Tindrel appears" wait_until 30 window_state '#32770' visible
box=$(probe window '#32770')
expect "its caption is Tindrel" test "$(echo "$box" | cut -d' ' -f9-)" = '"Tindrel"'
texts=$(probe texts '#32770')
note "message box: $(echo "$texts" | tr '\n' ' ')"
expect "it says Could not load kaomoji data: and the reason" \
  grep -qE '^"Static" "Could not load kaomoji data: .+"$' <<<"$texts"
rect=($(echo "$box" | cut -d' ' -f4-7))
shot=$(screenshot message-box "${rect[2]}x${rect[3]}+${rect[0]}+${rect[1]}")
red=$(colour_count "$shot" "${rect[2]}x${rect[3]}+0+0" '#e02020' 25)
expect "it shows the error icon, a red disc ($red red pixels)" test "$red" -ge 100
expect "the program waits while the box is shown" running app
expect "no tray icon while it is shown" eval '! tooltip_shows "Tindrel.*" && icon_gone'

key Return
expect "the program ends with code 1 once the box is dismissed" test "$(wait_exit app 15)" = 1
expect "and leaves no tray icon" icon_gone
