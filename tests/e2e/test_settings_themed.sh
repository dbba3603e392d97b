#!/usr/bin/env bash
# The manifest asks for the common controls' visual styles. Wine draws them only
# with a theme selected, so the test selects Wine's own "Light" theme: the check
# boxes then take the theme's check mark (their pixels change against the
# unthemed ones), while their labels keep the panel's text colour, which a themed
# check box would otherwise ignore. Colours come from the self-test report.
source "$(dirname "$0")/settings_lib.sh"

ID_TAGS=24
palette() {
  env -u DISPLAY wine "$E2E_EXE" -selftest 2>/dev/null |
    python3 -c 'import json, sys; t = json.load(sys.stdin)["theme"]["default"]; print(t["panel"], t["text"])'
}
read -r PANEL TEXT <<<"$(palette)"
[ -n "$TEXT" ] || fail "the self-test report gives the default palette"

# box_shots NAME: the mark and the label of the checked "Show tags" box, cut out
# of a screenshot of the open window; sets MARK and LABEL to their paths.
box_shots() {
  local c r shot
  open_settings
  c=($(probe client "$SETTINGS_CLASS")) && r=($(control $ID_TAGS)) || fail "the check box is found"
  shot=$(screenshot "$1")
  MARK=$E2E_SHOTS/themed-$1-mark.png LABEL=$E2E_SHOTS/themed-$1-label.png
  crop "$shot" "$((r[3]))x$((r[3]))+$((c[0] + r[0]))+$((c[1] + r[1]))" "$MARK"
  crop "$shot" "$((r[2] - r[3] - 8))x$((r[3]))+$((c[0] + r[0] + r[3] + 8))+$((c[1] + r[1]))" "$LABEL"
  settings_crop "$shot" "$E2E_SHOTS/themed-$1-window.png"
  note "picture: $E2E_SHOTS/themed-$1-window.png"
  click_control $ID_CANCEL
  wait_window "$SETTINGS_CLASS" gone 10 || fail "Cancel closes the window"
  stop_process app
  wait_window TindrelMessageWindow gone 10
}
label_in_text_colour() {
  local text dark
  text=$(colour_count "$1" "$(identify -format '%wx%h+0+0' "$1")" "$TEXT" 12)
  dark=$(colour_count "$1" "$(identify -format '%wx%h+0+0' "$1")" '#000000' 12)
  note "$1: $text pixels near $TEXT, $dark near black"
  [ "$text" -gt 30 ] && [ "$dark" -eq 0 ]
}

write_config settings.json "$(settings_json 'Ctrl+Alt+K' false true true true true '#ff6fae')"
settings_start
box_shots plain
plain_mark=$MARK plain_label=$LABEL
expect "without a theme the label is in the panel's text colour" label_in_text_colour "$plain_label"

desktop_stop
cat >"$E2E_DIR/theme.reg" <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\ThemeManager]
"ThemeActive"="1"
"DllName"="C:\\windows\\resources\\themes\\light\\light.msstyles"
"ColorName"="Blue"
"SizeName"="NormalSize"
EOF
reg_import "$E2E_DIR/theme.reg"
desktop_start
settings_start
box_shots light
expect "with the Light theme the check box is drawn in the theme's style" \
  bash -c "! [ \"\$(compare -metric AE '$plain_mark' '$MARK' null: 2>&1)\" = 0 ]"
expect "with the Light theme the label keeps the panel's text colour" label_in_text_colour "$LABEL"
expect "and the panel's colour around it" test "$(pixel "$LABEL" 1 1)" = "$PANEL"

# The theme stays out of the following tests' prefix.
desktop_stop
printf 'REGEDIT4\n\n[-HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager]\n' >"$E2E_DIR/theme.reg"
reg_import "$E2E_DIR/theme.reg"
