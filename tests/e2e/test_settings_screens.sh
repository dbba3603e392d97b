#!/usr/bin/env bash
# Screenshots of the settings window at 96 and 144 DPI, with the default accent
# and with "#3fa9f5", for a person to look at; each also checks the size and a
# few pixels of the palette.
source "$(dirname "$0")/settings_lib.sh"

# shoot DPI ACCENT: opens the window and saves its picture as settings-DPI-ACCENT.png.
shoot() {
  local c shot r
  open_settings "$2"
  c=($(probe client "$SETTINGS_CLASS"))
  expect "at $1 DPI the client area is $((380 * $1 / 96))x$((450 * $1 / 96))" \
    test "${c[2]}x${c[3]}" = "$((380 * $1 / 96))x$((450 * $1 / 96))"
  shot=$(screenshot "$1-${2#\#}")
  settings_crop "$shot" "$E2E_SHOTS/settings-$1-${2#\#}.png"
  note "picture: $E2E_SHOTS/settings-$1-${2#\#}.png"
  r=($(control $ID_HOTKEY_BOX))
  expect "at $1 DPI the focused hotkey box is framed in the accent $2" \
    test "$(pixel "$shot" $((c[0] + r[0] + r[2] / 2)) $((c[1] + r[1])))" = "$2"
  r=($(control $ID_PREVIEW))
  expect "at $1 DPI the preview's first band is the accent" \
    test "$(pixel "$shot" $((c[0] + r[0] + 4)) $((c[1] + r[1] + r[3] / 2)))" = "$2"
  click_control $ID_CANCEL
  wait_window "$SETTINGS_CLASS" gone 10 || fail "Cancel closes the window"
}

for dpi in 96 144; do
  [ $dpi = 96 ] || set_dpi $dpi
  for accent in '#ff6fae' '#3fa9f5'; do
    desktop_stop
    rm -rf "$E2E_CONFIG"
    [ "$accent" = '#ff6fae' ] || write_config settings.json "$(settings_json 'Ctrl+Alt+K' false true true true true "$accent")"
    desktop_start
    settings_start "$accent"
    shoot $dpi "$accent"
  done
done
