# Shared by the settings window's end-to-end tests (test_settings_*.sh), on top of
# the tray's and the popup's helpers: starting the program, opening the window
# from the tray menu, and finding, reading and clicking its controls through the
# probe.
source "$(dirname "${BASH_SOURCE[0]}")/tray_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/picker_lib.sh"

SETTINGS_CLASS=TindrelSettings
SETTINGS_FILE=$E2E_CONFIG/settings.json
# The settings file as the program writes it with the default settings.
SETTINGS_DEFAULTS=$E2E_ROOT/tests/e2e/fixtures/settings_defaults.json
# Control ids of the window.
ID_SAVE=1 ID_CANCEL=2 ID_HOTKEY_BOX=10 ID_CURRENT_HOTKEY=11 ID_ACCENT=12 ID_ERROR=13 ID_PREVIEW=14
ID_START_WITH_WINDOWS=20 ID_PASTE=21 ID_FIRST_SWATCH=30

# settings_start [ACCENT]: tindrel.exe running, its tray icon drawn in ACCENT, the
# desktop taking keys.
settings_start() {
  start_app || fail "tindrel.exe starts"
  wait_until 30 tray_shows "${1:-$E2E_ACCENT}" || fail "the tray icon shows in ${1:-$E2E_ACCENT}"
  focus_desktop
}

# tray_settings [ACCENT]: chooses "Settings…", the second row of the tray icon's menu.
tray_settings() {
  local E2E_ACCENT=${1:-$E2E_ACCENT}
  open_menu || fail "the tray menu opens"
  choose_row 2
}
open_settings() {
  tray_settings "$@"
  wait_window "$SETTINGS_CLASS" visible 10 || fail "Settings… opens the settings window"
  wait_until 10 settings_in_front || fail "the settings window is in front, the hotkey box has the focus ($(probe focus))"
}
settings_in_front() { probe focus | grep -q "^\"$SETTINGS_CLASS\" \"[^\"]*\" \"TindrelHotkeyBox\" "; }

# focus_is CLASS: the window with the keyboard focus (in the foreground window's
# thread) has that class.
focus_is() { probe focus | grep -q "^\"[^\"]*\" \"[^\"]*\" \"$1\" "; }
focus_id_is() { probe focus | grep -q " $1\$"; }

# control ID: "x y w h visible checked" of the control, x and y in the client area.
control() { probe controls "$SETTINGS_CLASS" | awk -v id="$1" '$1 == id { print $2, $3, $4, $5, $6, $7; exit }'; }
# control_text ID: the control's text as the probe quotes it ("..." with escapes).
control_text() { probe controls "$SETTINGS_CLASS" | grep "^$1 " | head -1 | sed -E 's/^[^"]*"[^"]*" //'; }
control_text_is() { [ "$(control_text "$1")" = "$2" ]; }
checked() { [ "$(control "$1" | cut -d' ' -f6)" = 1 ]; }
unchecked() { [ "$(control "$1" | cut -d' ' -f6)" = 0 ]; }
# click_control ID: a left click in the middle of the control.
click_control() {
  local c r
  c=($(probe client "$SETTINGS_CLASS")) && r=($(control "$1")) && [ ${#r[@]} -ge 4 ] ||
    fail "control $1 of the settings window is found"
  click $((c[0] + r[0] + r[2] / 2)) $((c[1] + r[1] + r[3] / 2))
}
# set_accent TEXT: replaces the accent field's text by typing it.
set_accent() {
  click_control $ID_ACCENT
  key End shift+Home BackSpace
  [ -n "$1" ] && type_text "$1"
  wait_until 5 control_text_is $ID_ACCENT "\"$1\""
}
# capture COMBO: presses COMBO in the hotkey box (clicked first).
capture() {
  click_control $ID_HOTKEY_BOX
  wait_until 5 focus_is TindrelHotkeyBox || fail "the hotkey box takes the focus"
  key "$1"
}

# The picker (class TindrelPopup) opened by a hotkey, then hidden with Esc.
hotkey_opens_picker() {
  key "$1"
  wait_window TindrelPopup visible 5 || return 1
  key Escape
  wait_window TindrelPopup hidden 5
}
# hotkey_is_free COMBO: another program (the desktop's probe) can register it, so
# no one holds it; the probe lets it go at once.
hotkey_is_free() { probe hold-hotkey "$1" 0 >/dev/null; }

# settings_with KEY=JSON...: the default settings file with those values changed,
# as in settings_with hotkey='"Ctrl+Shift+1"' paste_after_pick=false.
settings_with() {
  local text kv
  text=$(cat "$SETTINGS_DEFAULTS")
  for kv in "$@"; do
    grep -q "^  \"${kv%%=*}\": " <<<"$text" || fail "the settings file has no key ${kv%%=*}"
    text=$(sed -E "s|^(  \"${kv%%=*}\": )[^,]*(,?)\$|\1${kv#*=}\2|" <<<"$text")
  done
  printf '%s' "$text"
}
# The switches' states in the default settings, in the file's order (which is the
# window's): 1 on, 0 off.
default_switches() { jq -r '[.[] | booleans | if . then 1 else 0 end] | join("")' "$SETTINGS_DEFAULTS"; }

# The program's own tables, through the probe (which links its code):
#   preset N          the Nth swatch's colour (1-based)
#   derived TEXT ROLE the colour of ROLE in the palette the accent TEXT gives
#   parse_error TEXT  the message for an accent TEXT that is not a colour, quoted
#                     as control_text quotes the error label
#   settings_layout   the window's controls as the program places them at the
#                     screen's DPI: "client W H", then "ID x y w h" per control
preset() { probe presets | sed -n "${1}p"; }
derived() { probe palette "$1" | awk -v r="$2" '$1 == r { print $2 }'; }
parse_error() { probe palette "$1" | sed -n 's/^error //p'; }
settings_layout() { probe settings-layout; }

# never SECS CMD ARGS: CMD does not succeed within SECS seconds.
never() { ! wait_until "$@"; }
file_is() { [ "$(cat "$1" 2>/dev/null)" = "$2" ]; }
tray_shows() { tray_icon_box "$@" >/dev/null; }
