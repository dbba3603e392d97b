#!/usr/bin/env bash
# Screenshots of the settings window at 96 and 144 DPI, with the two built-in
# accents of the self-test report, for a person to look at; each also checks the
# size and a few pixels of the palette.
source "$(dirname "$0")/settings_lib.sh"

# shoot DPI ACCENT: opens the window and saves its picture as settings-DPI-ACCENT.png.
shoot() {
  local c w r
  open_settings "$2"
  c=($(probe client "$SETTINGS_CLASS"))
  local client
  client=$(settings_layout | sed -n 's/^client //p')
  expect "at $1 DPI the client area is ${client/ /x}, as the program's table has it" test "${c[2]} ${c[3]}" = "$client"
  w=($(probe window "$SETTINGS_CLASS" | cut -d' ' -f4-7))
  note "picture: $(screenshot "$1-${2#\#}" "${w[2]}x${w[3]}+${w[0]}+${w[1]}")"
  r=($(control $ID_HOTKEY_BOX))
  expect "at $1 DPI the focused hotkey box is framed in the accent $2" \
    test "$(screen_pixel $((c[0] + r[0] + r[2] / 2)) $((c[1] + r[1])))" = "$2"
  r=($(control $ID_PREVIEW))
  expect "at $1 DPI the preview's first band is the accent" \
    test "$(screen_pixel $((c[0] + r[0] + 4)) $((c[1] + r[1] + r[3] / 2)))" = "$2"
  click_control $ID_CANCEL
  wait_window "$SETTINGS_CLASS" gone 10 || fail "Cancel closes the window"
}

for dpi in 96 144; do
  [ $dpi = 96 ] || set_dpi $dpi
  for theme in default blue; do
    accent=$(palette $theme accent)
    # A new start of the program reads the other accent; the desktop stays.
    if running app; then
      stop_process app
      wait_window TindrelMessageWindow gone 10 || fail "the program's windows are gone"
      ICON_AT=()
    fi
    rm -rf "$E2E_CONFIG"
    [ $theme = default ] || write_config settings.json "$(settings_with accent="\"$accent\"")"
    settings_start "$accent"
    shoot $dpi "$accent"
  done
done
