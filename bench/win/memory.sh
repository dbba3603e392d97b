#!/usr/bin/env bash
# The tray application's private bytes (PrivateUsage, as the program reports
# them itself under TINDREL_TIMING, see src/desktop/timing.h) after start-up and
# after each of SHOWS shows of the popup by the hotkey, beside the baseline
# program (baseline_popup.exe) started and shown the same way in the same run,
# under Wine on a private Xvfb screen with the built-in catalogue. The difference
# is our own memory. Not a test: it prints the figures.
#   bash bench/win/memory.sh [SHOWS]     (windows build first)
source "$(dirname "$0")/lib.sh"
shows=${1:-10}

bench_start memory

count() { grep -c '^memory.after_show ' "$1" 2>/dev/null; }
more_than() { [ "$(count "$1")" -gt "$2" ]; }
# show_times FILE WINDOW_CLASS: shows the window by the hotkey $shows times, each
# until FILE has one more figure, and hides it again by the hotkey.
show_times() {
  local file=$1 class=$2 i before
  xdotool mousemove 5 5
  focus_desktop
  for i in $(seq 1 "$shows"); do
    sleep 0.4  # the popup's guard after a hide
    before=$(count "$file")
    key ctrl+alt+k
    wait_until 10 more_than "$file" "$before" || { echo "show $i of $class: no figure" >&2; return 1; }
    wait_window "$class" visible 5
    key ctrl+alt+k
    wait_window "$class" hidden 5
  done
}

start_tindrel app
wait_until 30 grep -q '^memory.after_startup ' "$TIMINGS" || { echo "no start-up figure" >&2; session_end; exit 1; }
sleep 1  # the hotkey is registered just after
show_times "$TIMINGS" TindrelPopup
stop_process app
wait_window TindrelMessageWindow gone 10

start_wine baseline "$BASELINE"
wait_until 30 grep -q '^memory.after_startup ' "$(out_of baseline)" || { echo "baseline not ready" >&2; session_end; exit 1; }
show_times "$(out_of baseline)" TindrelBaselinePopup
cp "$(out_of baseline)" "$E2E_DIR/memory.baseline"
stop_process baseline
load_now after
session_end

# first NAME FILE / last NAME FILE: the first or last figure of that name, in MB.
first() { awk -v n="$1" '$1 == n { printf "%.2f", $2 / 1048576; exit }' "$2"; }
last() { awk -v n="$1" '$1 == n { v = $2 } END { printf "%.2f", v / 1048576 }' "$2"; }
printf '%-28s %10s %10s %10s\n' "private bytes, MB" tindrel baseline ours
row() {
  local a=$2 b=$3
  printf '%-28s %10s %10s %10s\n' "$1" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a - b }')"
}
row "after start-up" "$(first memory.after_startup "$TIMINGS")" "$(first memory.after_startup "$E2E_DIR/memory.baseline")"
row "after the first show" "$(first memory.after_show "$TIMINGS")" "$(first memory.after_show "$E2E_DIR/memory.baseline")"
row "after $shows shows" "$(last memory.after_show "$TIMINGS")" "$(last memory.after_show "$E2E_DIR/memory.baseline")"
