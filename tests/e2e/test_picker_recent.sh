#!/usr/bin/env bash
# Recent picks: a kaomoji picked from the middle of the grid is written to
# recent.json, and after reopening, Alt+R shows it as the first tile (Enter
# copies it again). The face is whatever the first pick copied.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picker_lib.sh"

use_fixture
picker_start '{"paste_after_pick": false}'
expect "the popup opens" open_picker
key Right Right Right Down
clip_set "before the pick"
key Return
expect "the pick is copied" wait_until 10 clip_is_not "before the pick"
picked=$(clip_get)
note "picked: $picked"
wait_window TindrelPopup hidden 5
expect "recent.json holds the pick" \
  wait_until 10 test "$(jq -c . "$E2E_CONFIG/recent.json" 2>/dev/null)" = "$(jq -cn --arg t "$picked" '[$t]')"

clip_set "before the second pick"
expect "the popup opens again" open_picker
key alt+r Return
expect "with Alt+R the first tile is the pick: Enter copies it" wait_until 10 clip_is "$picked"
picker_stop
