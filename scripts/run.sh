#!/usr/bin/env bash
# The run command: builds tindrel.exe and starts the tray application under Wine,
# on a Windows desktop with a taskbar (wine explorer /desktop=...) shown on
# $DISPLAY, or on a private Xvfb display when there is none. Ctrl+C ends it.
#   bash scripts/run.sh
# TINDREL_DESKTOP=WxH sets the desktop's size (1600x900 on $DISPLAY).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
source scripts/setup.sh
tindrel_setup

cmake --preset windows >/dev/null
cmake --build --preset windows --target tindrel

RUN="$ROOT/build/run"
mkdir -p "$RUN"
: >"$RUN/wine.log"
export WINEDEBUG=-all WINEPREFIX="${WINEPREFIX:-$ROOT/build/wine-run}"
# The same recipe as the tests' prefixes: the desktop with its taskbar, and the
# fonts and font links without which most kaomoji would show as boxes.
source scripts/prefix.sh
xvfb_pid="" shots_pid=""

stop() {
  trap - INT TERM EXIT
  echo
  echo "Stopping Tindrel and its Wine session."
  [ -z "$shots_pid" ] || kill "$shots_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap 'stop; exit 130' INT TERM
trap stop EXIT

if [ -z "${DISPLAY:-}" ]; then
  size=${TINDREL_DESKTOP:-2560x1440}
  for n in $(seq 120 139); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >"$RUN/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  # A screenshot of the private display every five seconds, for a look from outside.
  (while sleep 5; do import -window root "png:$RUN/screen.tmp" 2>/dev/null && mv "$RUN/screen.tmp" "$RUN/screen.png"; done) &
  shots_pid=$!
  echo "No DISPLAY: running on a private Xvfb display $DISPLAY (${size})."
  echo "A screenshot of it is written to $RUN/screen.png every 5 s;"
  echo "drive it with DISPLAY=$DISPLAY xdotool ..., or take one with DISPLAY=$DISPLAY import -window root FILE.png."
else
  size=${TINDREL_DESKTOP:-1600x900}
  echo "Showing the Windows desktop (${size}) on $DISPLAY."
fi

[ -f "$WINEPREFIX/system.reg" ] || echo "Creating the Wine prefix $WINEPREFIX (once, about a minute)."
prefix_prepare "$size" 2>>"$RUN/wine.log" || { echo "Could not prepare the Wine prefix $WINEPREFIX." >&2; exit 1; }

echo "Tindrel runs in the notification area (bottom right); Ctrl+Alt+K opens the picker. Ctrl+C stops."
wine explorer "/desktop=Default,$size" "$ROOT/build/windows/tindrel.exe" 2>>"$RUN/wine.log" &
wait $! || true
# explorer returns once the program has started; stay until the Wine session ends.
wineserver -w
