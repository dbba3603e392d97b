# Shared by the end-to-end runner and every tests/e2e/test_*.sh.
#
# One session (run.sh) owns a private Xvfb screen and one fresh Wine prefix made
# by the project's prefix recipe (scripts/prefix.sh): a 2560x1440 virtual Windows
# desktop with a taskbar and a notification area, so tindrel.exe and probe.exe
# share one desktop and see each other's windows. Each test gets a fresh desktop
# (wineserver restarted), an empty configuration folder and a 96 DPI screen.
# Expected colours come from the program's self-test report (palette THEME ROLE).
#
# A test sources this file and uses, all with deadlines in seconds:
#   start_tindrel NAME [ARGS]      tindrel.exe in the background; NAME names its files
#   wait_exit NAME SECS            waits for it to end; prints its exit code
#   probe CMD ARGS                 asks probe.exe (see tests/e2e/probe) and prints its answer
#   start_probe NAME CMD ARGS      probe.exe in the background; its output in $(out_of NAME)
#   wait_until SECS CMD ARGS       retries CMD until it succeeds
#   wait_window CLASS STATE SECS   STATE: exists, visible, hidden or gone
#   wait_tooltip TEXT SECS         a tooltip or balloon has a tool text TEXT (a grep -E pattern)
#   balloon_shows TEXT             a balloon shows a text TEXT (a grep -E pattern)
#   wait_balloon_titled TITLE KIND TEXT SECS   and its title and kind (1 information, 2 warning)
#   wait_clipboard TEXT SECS       the X clipboard holds exactly TEXT
#   wait_file_change FILE STAMP SECS   FILE's stamp (file_stamp FILE) is no longer STAMP
#   screenshot LABEL [GEOMETRY]    the screen (or GEOMETRY WxH+X+Y of it) to
#                                  $E2E_SHOTS/TEST-LABEL.png, for people; prints the path
#   region_shot LABEL L T R B      that screen rectangle to TEST-LABEL.bmp (quick); prints the path
#   screen_pixel X Y               "#rrggbb" of a pixel of the screen
#   palette THEME ROLE             a colour of the self-test report, as "default accent_dim"
#   colour_box PNG GEOMETRY COLOUR FUZZ [X0 Y0]   bounding box "w h x y" of the pixels near COLOUR
#   colour_count PNG GEOMETRY COLOUR FUZZ number of pixels near COLOUR
#   row_bands PNG GEOMETRY         the rows of ink inside GEOMETRY (menus: text rows and rules)
#   pixel PNG X Y                  "#rrggbb" of a pixel of a picture
#   same_image A B                 two pictures hold the same pixels
#   tray_icon_box COLOUR [FUZZ]    the box of the pixels near COLOUR in the notification area
#   key COMBO / click X Y [BUTTON] / type_text TEXT   input through xdotool
#   clip_set TEXT / clip_get       the X clipboard through xclip
#   write_config NAME CONTENT      a file in the configuration folder $E2E_CONFIG
#   set_dpi DPI                    restarts the desktop at DPI (reset to 96 after the test)
#   expect WHAT CMD ARGS / fail WHAT / note TEXT   reporting
set -uo pipefail
# E2E_XTRACE=FILE: every command a test runs, with its start time and function,
# appended to FILE (to see where a test's time goes).
if [ -n "${E2E_XTRACE:-}" ] && [ "${E2E_TEST:-manual}" != manual ] && [ -z "${E2E_XTRACE_ON:-}" ]; then
  E2E_XTRACE_ON=1
  exec {E2E_XTRACE_FD}>>"$E2E_XTRACE"
  BASH_XTRACEFD=$E2E_XTRACE_FD
  PS4='+ $EPOCHREALTIME ${FUNCNAME[0]:-main} '
  set -x
fi

E2E_ROOT=${E2E_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
E2E_DIR=${E2E_DIR:-$E2E_ROOT/build/e2e}
E2E_SHOTS=${E2E_SHOTS:-$E2E_DIR/shots}
E2E_EXE=${E2E_EXE:-$E2E_ROOT/build/windows/tindrel.exe}
E2E_PROBE=${E2E_PROBE:-$E2E_ROOT/build/windows/tests/e2e/probe/probe.exe}
E2E_TEST=${E2E_TEST:-manual}
E2E_DESKTOP_SIZE=2560x1440
export WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8
# Always our own prefix, whatever the calling script set: it is removed at the end.
export WINEPREFIX=${E2E_PREFIX:-$E2E_DIR/prefix}
E2E_PIDS=$E2E_DIR/pids
E2E_DESKTOP_PIDS=$E2E_DIR/desktop.pids
E2E_CONFIG=$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Roaming/Tindrel

source "$E2E_ROOT/scripts/prefix.sh"

# palette THEME ROLE: a colour of the self-test report ("default" is the default
# accent's palette, "blue" the other built-in accent's), written by session_start.
# Read once per process: the tests ask for these colours many times.
declare -A E2E_PALETTE=()
palette_load() {
  local theme role colour
  E2E_PALETTE=()
  while read -r theme role colour; do E2E_PALETTE[$theme.$role]=$colour; done < <(
    jq -r '.theme | to_entries[] | .key as $t | .value | to_entries[] | "\($t) \(.key) \(.value)"' "$E2E_DIR/report.json")
  # The accent the program starts with when the settings name none.
  E2E_ACCENT=${E2E_PALETTE[default.accent]:-}
  [ -n "$E2E_ACCENT" ]
}
palette() {
  [ -n "${E2E_PALETTE[$1.$2]:-}" ] || return 1
  echo "${E2E_PALETTE[$1.$2]}"
}
[ -s "$E2E_DIR/report.json" ] && palette_load

# --- reporting --------------------------------------------------------------

# timed KIND CMD ARGS: runs CMD; with E2E_TIMING set, appends "KIND SECONDS" to the
# run's timing record, which run.sh sums per test.
timed() {
  local kind=$1
  shift
  [ -n "${E2E_TIMING:-}" ] || { "$@"; return; }
  local t0=$EPOCHREALTIME code
  "$@"
  code=$?
  echo "$kind $(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }')" >>"$E2E_DIR/timing"
  return $code
}

note() { echo "  $*"; }
fail() {
  echo "  not ok: $*"
  exit 1
}
# expect WHAT CMD ARGS: CMD must succeed, or the test fails with WHAT.
expect() {
  local what=$1
  shift
  if "$@"; then echo "  ok: $what [${SECONDS}s]"; else fail "$what [${SECONDS}s]"; fi
}

# --- waiting ----------------------------------------------------------------

# wait_until SECS CMD ARGS: runs CMD until it succeeds; fails after SECS. Most
# waits end within a second: the first tries follow each other closely, later
# ones every 0.2 s.
wait_until() {
  local deadline=$((SECONDS + $1)) tries=0
  shift
  while true; do
    "$@" >/dev/null 2>&1 && return 0
    [ $SECONDS -ge $deadline ] && return 1
    if [ $((tries += 1)) -le 10 ]; then timed poll-sleep snooze 0.05; else timed poll-sleep snooze 0.2; fi
  done
}
# snooze SECS: sleeps without starting a process, on a pipe nobody writes to.
snooze() {
  [ -n "${E2E_SNOOZE_FD:-}" ] || exec {E2E_SNOOZE_FD}<> <(:)
  read -r -t "$1" -u "$E2E_SNOOZE_FD"
  return 0
}

# --- processes --------------------------------------------------------------

# Every process a test starts is written down, so the session can end exactly those.
track() { echo "$1" >>"$E2E_PIDS"; }
out_of() { echo "$E2E_DIR/proc/$1.out"; }

# start_tindrel NAME [ARGS]: its output in $(out_of NAME), its exit code later from wait_exit.
start_tindrel() {
  local name=$1
  shift
  start_wine "$name" "$E2E_EXE" "$@"
}
start_probe() {
  local name=$1
  shift
  start_wine "$name" "$E2E_PROBE" "$@"
}
start_wine() { timed "start-$(basename "$2")" start_wine_now "$@"; }
start_wine_now() {
  local name=$1 exe=$2
  shift 2
  mkdir -p "$E2E_DIR/proc"
  rm -f "$E2E_DIR/proc/$name".*
  (
    wine "$exe" "$@" </dev/null >"$E2E_DIR/proc/$name.out" 2>"$E2E_DIR/proc/$name.err" &
    echo $! >"$E2E_DIR/proc/$name.pid"
    wait $!
    echo $? >"$E2E_DIR/proc/$name.exit"
  ) &
  wait_until 5 test -s "$E2E_DIR/proc/$name.pid"
  track "$(cat "$E2E_DIR/proc/$name.pid")"
}
# wait_exit NAME SECS: prints the exit code; fails when NAME still runs after SECS.
wait_exit() {
  wait_until "$2" test -s "$E2E_DIR/proc/$1.exit" || return 1
  cat "$E2E_DIR/proc/$1.exit"
}
running() { [ -s "$E2E_DIR/proc/$1.pid" ] && [ ! -e "$E2E_DIR/proc/$1.exit" ]; }
stop_process() {
  running "$1" && kill "$(cat "$E2E_DIR/proc/$1.pid")" 2>/dev/null
  wait_until 10 test -e "$E2E_DIR/proc/$1.exit"
}

# probe CMD ARGS: asks probe.exe in the test's desktop and prints its answer. The
# desktop's own probe (probe.exe serve, see desktop_start) answers through two
# pipes; only without it is probe.exe started for the one question, and always
# for the clipboard, which a long-running process may wait on for good while X
# owns it. Not to be called from two processes at once: they would share the
# answers' pipe.
probe() {
  if [[ $1 != clipboard* ]] && running server; then
    timed probe-served probe_ask "$@"
    local code=$?
    [ $code -eq 255 ] || return $code
  fi
  timed "probe-exe" wine "$E2E_PROBE" "$@" </dev/null 2>/dev/null
}
# probe_ask CMD ARGS: the question as a line "ID<TAB>CMD<TAB>ARG..."; the answer's
# lines up to "\x1fID CODE". Answers with another ID were left by an earlier
# question given up on. Returns 255 when the server ends or does not answer; one
# that hangs is ended, and later questions start probe.exe each.
probe_ask() {
  local id="$BASHPID.$RANDOM" line deadline=$((SECONDS + 30)) lines=()
  { [ -n "${PROBE_IN:-}" ] || exec {PROBE_IN}<>"$E2E_DIR/probe.in"; } 2>/dev/null || return 255
  { [ -n "${PROBE_OUT:-}" ] || exec {PROBE_OUT}<>"$E2E_DIR/probe.out"; } 2>/dev/null || return 255
  printf '%s\n' "$id$(printf '\t%s' "$@")" >&"$PROBE_IN"
  while true; do
    if IFS= read -r -t 5 line <&"$PROBE_OUT"; then
      if [[ $line == $'\x1f'* ]]; then
        [ "${line%% *}" = $'\x1f'"$id" ] || { lines=(); continue; }
        [ ${#lines[@]} -eq 0 ] || printf '%s\n' "${lines[@]}"
        return "${line##* }"
      fi
      lines+=("$line")
    elif ! running server; then
      return 255
    elif [ $SECONDS -ge $deadline ]; then
      echo "  the desktop's probe did not answer \"$*\" in time: ended" >&2
      kill "$(cat "$E2E_DIR/proc/server.pid")" 2>/dev/null
      return 255
    fi
  done
}

# --- windows, tooltips, clipboard, files -------------------------------------

# window_state CLASS STATE: STATE is exists, visible, hidden or gone.
window_state() {
  local line fields
  line=$(probe window "$1")
  read -ra fields <<<"$line"
  case $2 in
    exists) [ -n "$line" ] ;;
    gone) [ -z "$line" ] ;;
    visible) [ "${fields[2]:-}" = 1 ] ;;
    hidden) [ "${fields[2]:-}" = 0 ] ;;
  esac
}
wait_window() { wait_until "$3" window_state "$1" "$2"; }

# A tool text as the probe quotes it; the pattern is matched against the quoted text.
tooltip_shows() { probe tooltips | grep -qE "text=\"$1\"\$"; }
wait_tooltip() { wait_until "$2" tooltip_shows "$1"; }

# balloon_shows TEXT: a balloon is on screen with a text matching the pattern TEXT.
balloon_shows() { probe tooltips | grep -E '^0x[0-9a-f]+ 1 1 ' | grep -qE "text=\"$1\"\$"; }
# balloon_titled TITLE KIND TEXT: a balloon is on screen with the title, the icon
# kind (1 information, 2 warning) and a text matching the pattern TEXT. Wine 8's
# tooltips cannot be asked for their title, so the title and kind come from the
# desktop's own record of the balloons it was asked to show (see desktop_start).
balloon_titled() {
  local hwnd set
  for hwnd in $(probe tooltips | grep -E '^0x[0-9a-f]+ 1 1 ' | grep -E "text=\"$3\"\$" | cut -d' ' -f1); do
    set=$(grep -F "TOOLTIPS_SetTitleT hwnd = $(printf '%016X' "$hwnd"), title" "$E2E_DIR/proc/explorer.err" | tail -n 1)
    [ "${set#*title = }" = "$(printf 'L"%s", icon = %016X' "$1" "$2")" ] && return 0
  done
  return 1
}
wait_balloon_titled() { wait_until "$4" balloon_titled "$1" "$2" "$3"; }

# An owner that never answers (Wine busy, a program hung) would hold xclip, and
# the caller's wait, for good: one read gets 3 s, then counts as empty.
clip_get() { timeout 3 xclip -o -selection clipboard 2>/dev/null; }
# clip_set TEXT: xclip serves the text until another program takes the clipboard.
clip_set() {
  printf '%s' "$1" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  track $!
  wait_until 5 clip_is "$1"
}
clip_is() { [ "$(clip_get)" = "$1" ]; }
clip_is_not() { [ "$(clip_get)" != "$1" ]; }
wait_clipboard() { wait_until "$2" clip_is "$1"; }

write_config() {
  mkdir -p "$E2E_CONFIG"
  printf '%s' "$2" >"$E2E_CONFIG/$1"
}
file_stamp() { if [ -e "$1" ]; then sha1sum "$1" | cut -d' ' -f1; else echo none; fi; }
stamp_is_not() { [ "$(file_stamp "$1")" != "$2" ]; }
wait_file_change() { wait_until "$3" stamp_is_not "$1" "$2"; }

# --- screen -----------------------------------------------------------------

# screenshot LABEL [GEOMETRY]: the screen, or only GEOMETRY (WxH+X+Y) of it, as a
# PNG for people to look at.
screenshot() {
  mkdir -p "$E2E_SHOTS"
  local path="$E2E_SHOTS/$E2E_TEST-$1.png" g=${2:-}
  if [ -z "$g" ]; then
    import -display "$DISPLAY" -window root "$path" && echo "$path"
    return
  fi
  # A part of the screen is read inside Wine (the same pixels, at half the cost of
  # reading the whole screen from X).
  local w=${g%%x*} rest=${g#*x} h x y
  h=${rest%%+*} rest=${rest#*+} x=${rest%%+*} y=${rest#*+}
  probe shot "$x" "$y" "$w" "$h" "$path.bmp" && convert "$path.bmp" -define png:compression-level=1 "$path" &&
    rm -f "$path.bmp" && echo "$path"
}
# region_shot LABEL L T R B: the screen's rectangle from (L, T) to (R, B), right and
# bottom excluded, taken by the probe inside Wine: no PNG to encode, no X round trip.
region_shot() {
  mkdir -p "$E2E_SHOTS"
  local path="$E2E_SHOTS/$E2E_TEST-$1.bmp"
  probe shot "$2" "$3" $(($4 - $2)) $(($5 - $3)) "$path" && echo "$path"
}
screen_pixel() { probe pixel "$1" "$2"; }
crop() { convert "$1" -crop "$2" +repage "$3"; }
pixel() { convert "$1" -format "#%[hex:p{$2,$3}]" info: | tr 'A-F' 'a-f' | cut -c1-7; }
same_image() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
# Pixels within FUZZ percent of COLOUR inside GEOMETRY (WxH+X+Y) turn into a marker,
# everything else into black; the marker's extent and area are the answers.
colour_mask() {
  timed convert convert "$1" -crop "$2" +repage -alpha off -fuzz "$4%" -fill '#00ff01' -opaque "$3" \
    -fuzz 0 -fill black +opaque '#00ff01' "${@:5}"
}
colour_count() {
  colour_mask "$@" -fill white -opaque '#00ff01' -colorspace gray -format '%[fx:round(mean*w*h)]' info:
}
# colour_box PNG GEOMETRY COLOUR FUZZ [X0 Y0]: "w h x y" of the matching pixels,
# relative to the screen when the picture starts at X0 Y0 of it; fails when none match.
colour_box() {
  local box origin=${2#*+}
  # Nothing to trim away leaves a 1x1 picture placed at -1-1.
  box=($(colour_mask "$1" "$2" "$3" "$4" -trim -format '%w %h %X %Y' info: 2>/dev/null))
  [ ${#box[@]} -eq 4 ] && [ "${box[2]}" != -1 ] || return 1
  echo "${box[0]} ${box[1]} $((${box[2]#+} + ${origin%+*} + ${5:-0})) $((${box[3]#+} + ${origin#*+} + ${6:-0}))"
}
# The taskbar as the probe reports it: "x y w h".
taskbar_rect() { probe window Shell_TrayWnd | cut -d' ' -f4-7; }
# tray_icon_box COLOUR [FUZZ]: the box "w h x y" of the pixels near COLOUR in the
# notification area (the right end of the taskbar, where Wine puts tray icons).
tray_icon_box() {
  local shot rect area
  rect=($(taskbar_rect))
  [ ${#rect[@]} -eq 4 ] || return 1
  area=($((rect[0] + rect[2] - 400)) "${rect[1]}")
  shot=$(region_shot tray "${area[0]}" "${area[1]}" $((area[0] + 400)) $((area[1] + rect[3]))) || return 1
  colour_box "$shot" "400x${rect[3]}+0+0" "$1" "${2:-12}" "${area[@]}"
}

# row_bands PNG GEOMETRY: the horizontal bands of ink (pixels darker than 80% grey)
# inside GEOMETRY, one line each: "top height darkest", top relative to the screen,
# darkest the least white row average (0-255) of the band. Text rows are tall and
# stay pale on average; a rule across the whole width is thin and dark.
row_bands() {
  local origin=${2#*+} h=${2#*x}
  h=${h%%+*}
  convert "$1" -crop "$2" +repage -colorspace gray -threshold 80% -scale "1x$h!" -depth 8 txt:- | tail -n +2 |
    sed -E 's/^0,([0-9]+):.*gray\(([0-9]+)\).*/\1 \2/' |
    awk -v top="${origin#*+}" '
      $2 < 255 { if (start < 0) { start = $1; dark = $2 } if ($2 < dark) dark = $2; next }
      start >= 0 { print top + start, $1 - start, dark; start = -1 }
      BEGIN { start = -1 }
      END { if (start >= 0) print top + start, NR - start, dark }'
}

key() { timed xdotool xdotool key --clearmodifiers "$@"; }
type_text() { timed xdotool xdotool type --delay 30 "$1"; }
click() { timed xdotool xdotool mousemove "$1" "$2" click "${3:-1}"; }

# --- desktop and session ----------------------------------------------------

dpi_reg() { printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' "$1"; }
# dpi_set DPI: with the Wine session ended, straight into the registry file, which
# spares starting a session only for that.
dpi_set() {
  sed -i -E '/^\[Control Panel\\\\Desktop\]/,/^\[/ s/^"LogPixels"=dword:[0-9a-f]+/"LogPixels"=dword:'"$(printf %08x "$1")"'/' \
    "$WINEPREFIX/user.reg"
  grep -qx "\"LogPixels\"=dword:$(printf %08x "$1")" "$WINEPREFIX/user.reg"
}

set_dpi() {
  desktop_stop
  dpi_set "$1"
  [ "$1" = 96 ] && rm -f "$E2E_DIR/dpi-changed" || touch "$E2E_DIR/dpi-changed"
  desktop_start
}

# The desktop's explorer writes what its tooltips are told (a balloon's title among
# it) to $E2E_DIR/proc/explorer.err. The desktop lives while a program of the
# session runs: the probe that answers the tests' questions keeps it up between
# programs. Its two processes are written down apart from the tests' own.
desktop_start() {
  desktop_running && return 0
  E2E_PIDS=$E2E_DESKTOP_PIDS WINEDEBUG=trace+tooltips start_wine explorer explorer.exe "/desktop=Default,$E2E_DESKTOP_SIZE"
  mkdir -p "$E2E_DIR/proc"
  rm -f "$E2E_DIR/proc/server".*
  (
    wine "$E2E_PROBE" serve <>"$E2E_DIR/probe.in" 1<>"$E2E_DIR/probe.out" 2>"$E2E_DIR/proc/server.err" &
    echo $! >"$E2E_DIR/proc/server.pid"
    wait $!
    echo $? >"$E2E_DIR/proc/server.exit"
  ) &
  wait_until 5 test -s "$E2E_DIR/proc/server.pid"
  E2E_PIDS=$E2E_DESKTOP_PIDS track "$(cat "$E2E_DIR/proc/server.pid")"
  wait_window Shell_TrayWnd visible 60
}
desktop_running() { running explorer && running server && window_state Shell_TrayWnd visible 2>/dev/null; }

# Ends every process the tests and the desktop started, then the whole Wine
# session of the prefix.
desktop_stop() {
  local list pid
  for list in "$E2E_PIDS" "$E2E_DESKTOP_PIDS"; do
    [ -f "$list" ] || continue
    while read -r pid; do kill "$pid" 2>/dev/null; done <"$list"
    rm -f "$list"
  done
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  x_focus_root
  return 0
}
# Wine gave the X focus to its windows; with them gone the focus would be None and
# the next desktop would get no key. On the root window it follows the pointer
# again, as on a new desktop.
x_focus_root() {
  [ -z "${DISPLAY:-}" ] || xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ { print $4 }')" 2>/dev/null
  return 0
}

# Ends the processes a test started and leaves the desktop as a new one is: no
# program's window, icon, balloon or tip, an empty clipboard. Tindrel is asked to
# end as its menu's Exit ends it, so that its icon leaves the shell with it; the
# rest is killed. Fails when the desktop does not come back to that state.
programs_stop() {
  local pid left
  if [ -f "$E2E_PIDS" ]; then
    probe close-all TindrelMessageWindow >/dev/null
    wait_until 5 no_window TindrelMessageWindow
    while read -r pid; do kill "$pid" 2>/dev/null; done <"$E2E_PIDS"
    left=()
    while read -r pid; do left+=("$pid"); done <"$E2E_PIDS"
    rm -f "$E2E_PIDS"
    wait_until 10 none_alive "${left[@]}" || return 1
  fi
  # Wine's shell keeps a tooltip window for each icon ever shown, with the tip
  # of the icon long gone; a new desktop has none.
  probe close-all tooltips_class32 >/dev/null
  wait_until 5 no_window tooltips_class32 || return 1
  clip_drop
  x_focus_root
  wait_until 5 only_taskbar_visible
}
no_window() { ! probe window "$1" >/dev/null; }
none_alive() {
  local pid
  for pid in "$@"; do kill -0 "$pid" 2>/dev/null && return 1; done
  return 0
}
only_taskbar_visible() { [ "$(probe windows | awk '$3 == 1 { print $8 }')" = '"Shell_TrayWnd"' ]; }
# clip_drop: nobody owns the X clipboard any more (xclip takes it, then ends).
clip_drop() {
  printf '' | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  local pid=$!
  wait_until 5 clip_is ""
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  return 0
}

# A free X display number from 140 on, or $E2E_DISPLAY_NUMBER.
xvfb_start() {
  local n
  for n in ${E2E_DISPLAY_NUMBER:-$(seq 140 199)}; do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 2600x1500x24 -nolisten tcp -noreset >"$E2E_DIR/xvfb.log" 2>&1 &
    echo $! >"$E2E_DIR/xvfb.pid"
    if wait_until 10 test -e "/tmp/.X11-unix/X$n" && kill -0 "$(cat "$E2E_DIR/xvfb.pid")" 2>/dev/null; then
      export DISPLAY=":$n"
      return 0
    fi
  done
  echo "no free X display for Xvfb" >&2
  return 1
}

# The prefix: fresh per session, by the project's recipe, at 96 DPI. The recipe's
# result is kept beside it as a template, named by what goes into it (Wine's
# version, the recipe, its fonts and DPI), and copied: a copy is the same fresh
# prefix without booting Wine again.
prefix_create() {
  rm -rf "$WINEPREFIX"
  dpi_reg 96 >"$E2E_DIR/dpi.reg"
  local template=$E2E_DIR/prefix-template key
  key=$({ wine --version; echo "$E2E_DESKTOP_SIZE"; cat "$E2E_ROOT/scripts/prefix.sh" "$PREFIX_FALLBACK_FONTS" "$E2E_DIR/dpi.reg"; } |
    sha1sum | cut -d' ' -f1)
  if [ "$(cat "$template.key" 2>/dev/null)" != "$key" ] || [ ! -f "$template/system.reg" ]; then
    rm -rf "$template" "$template.key"
    (
      export WINEPREFIX=$template
      prefix_prepare "$E2E_DESKTOP_SIZE" "$E2E_DIR/dpi.reg" || exit 1
      wineserver -k 2>/dev/null
      wineserver -w 2>/dev/null
    ) || return 1
    echo "$key" >"$template.key"
  fi
  cp -a "$template" "$WINEPREFIX"
}

# The path of a file outside the prefix as Wine names it (its drive Z: is the root).
z_path() { local p; p=$(realpath -ms "$1"); printf 'Z:%s' "${p//\//\\}"; }

session_start() {
  mkdir -p "$E2E_DIR" "$E2E_SHOTS"
  rm -f "$E2E_PIDS" "$E2E_DESKTOP_PIDS" "$E2E_SHOTS"/*.png
  [ -f "$E2E_EXE" ] && [ -f "$E2E_PROBE" ] || {
    echo "build the windows preset first: $E2E_EXE and $E2E_PROBE" >&2
    return 1
  }
  xvfb_start || return 1
  prefix_create || return 1
  # The pipes to the desktop's probe outlive every desktop of the session.
  rm -f "$E2E_DIR/probe.in" "$E2E_DIR/probe.out"
  mkfifo "$E2E_DIR/probe.in" "$E2E_DIR/probe.out"
  # The first desktop comes up before any other program of the prefix runs, so
  # that none starts one of its own; the program's report runs in its session,
  # without a display: it needs none, and so touches no window.
  desktop_start || return 1
  # The expected colours.
  env -u DISPLAY wine "$E2E_EXE" -selftest -out "$(z_path "$E2E_DIR/report.json")" >/dev/null 2>&1 &&
    palette_load || return 1
}

session_end() {
  desktop_stop
  if [ -f "$E2E_DIR/xvfb.pid" ]; then
    kill "$(cat "$E2E_DIR/xvfb.pid")" 2>/dev/null
    rm -f "$E2E_DIR/xvfb.pid"
  fi
  [ -n "${E2E_KEEP_PREFIX:-}" ] || rm -rf "$WINEPREFIX"
  rm -f "$E2E_DIR/probe.in" "$E2E_DIR/probe.out" "$E2E_DIR/report.json"
}

# Between tests: no process of the test, no configuration, a desktop at 96 DPI
# as a new one is. The desktop is kept when the test left it at 96 DPI, ended
# well and its programs end cleanly; otherwise the next test gets a new one.
# test_reset CODE: the test's exit code.
test_reset() {
  if [ "${1:-0}" != 0 ] || [ -e "$E2E_DIR/dpi-changed" ] || ! programs_stop || ! desktop_running; then
    desktop_stop
    if [ -e "$E2E_DIR/dpi-changed" ]; then
      dpi_set 96
      rm -f "$E2E_DIR/dpi-changed"
    fi
  fi
  rm -rf "$E2E_CONFIG"
  find "$E2E_DIR/proc" -type f ! -name 'explorer.*' ! -name 'server.*' -delete 2>/dev/null
}
