#!/usr/bin/env bash
# The settings window as a screen reader reads it from another process (MSAA
# through the probe): the hotkey box named "Hotkey" with the staged combination
# as its value, the swatches named by their colour and value, the preview strip.
source "$(dirname "$0")/settings_lib.sh"

# acc_self ID: the accessible object of control ID: role state "name" "value" x y w h.
acc_self() { probe acc "$SETTINGS_CLASS/$1" | grep '^self ' | head -n 1 | cut -d' ' -f2-; }
name_and_value() { acc_self "$1" | grep -oE '"[^"]*" "[^"]*"' | head -n 1; }

settings_start
open_settings

expect "the hotkey box reads \"Hotkey\", value Ctrl+Alt+K ($(acc_self $ID_HOTKEY_BOX))" \
  test "$(name_and_value $ID_HOTKEY_BOX)" = '"Hotkey" "Ctrl+Alt+K"'
key ctrl+shift+j
expect "a new combination is its value at once" \
  wait_until 5 test "$(name_and_value $ID_HOTKEY_BOX)" = '"Hotkey" "Ctrl+Shift+J"'

# Each swatch is read as a colour word and the colour the control holds.
for i in 0 1 2 3 4 5; do
  id=$((ID_FIRST_SWATCH + i))
  hex=$(control_text $id | tr -d '"')
  expect "swatch $((i + 1)) is named by its colour, then $hex ($(acc_self $id))" \
    grep -qE "^\"[A-Z][a-z]+, $hex\" " <<<"$(name_and_value $id)"
done
expect "a swatch is a push button (role 43)" test "$(acc_self $ID_FIRST_SWATCH | cut -d' ' -f1)" = 43
first=$(preset 1)
expect "the first swatch reads \"Pink, $first\"" test "$(name_and_value $ID_FIRST_SWATCH)" = "\"Pink, $first\" \"\""
expect "the preview strip is named \"Preview\"" grep -q '^"Preview" ' <<<"$(name_and_value $ID_PREVIEW)"
expect "the buttons keep their text" test "$(name_and_value $ID_SAVE | cut -d' ' -f1)" = '"Save"'
key Escape
picker_stop 2>/dev/null || true
