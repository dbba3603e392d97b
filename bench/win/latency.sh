#!/usr/bin/env bash
# Times the popup as a user sees it, under Wine on a private Xvfb screen with the
# built-in catalogue: from the hotkey press to the popup on the screen, and from
# the last keystroke of a query to the refiltered status on the screen (the 60 ms
# search timer included). Then, in the same run, with the same watcher, display
# and Wine, the hotkey to the baseline program's window on the screen
# (baseline_popup.exe: a plain window of the popup's size and place), and the
# ratio of the two medians. A probe.exe "watch" samples the screen every 2 ms;
# the key's moment is the shell's clock just before xdotool sends it. Not a
# test: it prints the figures.
#   bash bench/win/latency.sh [RUNS]     (windows build first; 20 runs by default)
source "$(dirname "$0")/lib.sh"
runs=${1:-20}

bench_start
picker_start '{"paste_after_pick": false}'
open_picker || { session_end; exit 1; }
picker_layout
key Escape
wait_window TindrelPopup hidden 5

# watched_after L T R B CMD...: the ms from running CMD to the first change of
# that screen area. With ECHO_AREA set ("L T R B"), a second watch times that
# area too and its figure goes to $ECHO_MS.
watched_after() {
  local l=$1 t=$2 r=$3 b=$4 sent e
  shift 4
  start_probe watch watch "$l" "$t" $((r - l)) $((b - t)) 1500
  if [ -n "${ECHO_AREA:-}" ]; then
    e=($ECHO_AREA)
    start_probe echo watch "${e[0]}" "${e[1]}" $((e[2] - e[0])) $((e[3] - e[1])) 1500
    wait_until 10 test -s "$(out_of echo)"
  fi
  wait_until 10 test -s "$(out_of watch)"
  sent=$(date +%s%3N)
  "$@"
  wait_exit watch 10 >/dev/null
  if [ -n "${ECHO_AREA:-}" ]; then
    wait_exit echo 10 >/dev/null
    ECHO_MS=$(awk -v sent="$sent" 'NR > 1 && $2 >= sent { print $2 - sent; exit }' "$(out_of echo)")
  fi
  awk -v sent="$sent" 'NR > 1 && $2 >= sent { print $2 - sent; exit }' "$(out_of watch)"
}
# S PX: PX at the popup's DPI.
S() { echo $(($1 * ${DPI:-96} / 96)); }
pause_guard() { sleep 0.4; }  # the 300 ms guard after a hide

shown=() refiltered=() echoed=()
words=(bea cat)  # each prefix differs from the query before it
for i in $(seq 1 "$runs"); do
  pause_guard
  shown+=("$(watched_after $TITLE_L $TITLE_T $((TITLE_L + 300)) $TITLE_B key ctrl+alt+k)")
  wait_window TindrelPopup visible 5
  # The query's first letters filter first; the last one is timed.
  word=${words[i % 2]}
  before=$(region_shot status-before $((TITLE_L + PW / 2)) $TITLE_T $TITLE_R $TITLE_B)
  type_text "${word%?}"
  wait_until 5 region_changed "$before" status $((TITLE_L + PW / 2)) $TITLE_T $TITLE_R $TITLE_B
  # The letter's own echo in the search box, which waits for no timer, shows
  # what the way from xdotool through X and Wine to the screen costs (a caret
  # blink in the area can come first now and then).
  ECHO_AREA="$((SEARCH_L + $(S 10))) $((SEARCH_T + $(S 6))) $((SEARCH_L + 400)) $((SEARCH_B - $(S 6)))"
  watched_after $((TITLE_L + PW / 2)) $TITLE_T $TITLE_R $TITLE_B xdotool type "${word: -1}" >"$E2E_DIR/latency.ms"
  refiltered+=("$(cat "$E2E_DIR/latency.ms")")
  echoed+=("$ECHO_MS")
  ECHO_AREA=
  key Escape
  wait_window TindrelPopup hidden 5
done
picker_stop
wait_window TindrelPopup gone 10

# The baseline on the same hotkey, watched over the same area; the hotkey again hides it.
start_wine baseline "$BASELINE"
wait_until 30 grep -q '^ready ' "$(out_of baseline)" || { echo "baseline not ready" >&2; session_end; exit 1; }
focus_desktop
baseline=()
for i in $(seq 1 "$runs"); do
  pause_guard
  baseline+=("$(watched_after $TITLE_L $TITLE_T $((TITLE_L + 300)) $TITLE_B key ctrl+alt+k)")
  wait_window TindrelBaselinePopup visible 5
  key ctrl+alt+k
  wait_window TindrelBaselinePopup hidden 5
done
stop_process baseline
load_now after
session_end

echo "hotkey to popup on screen, ms:          ${shown[*]}  (median $(printf '%s\n' "${shown[@]}" | median))"
echo "last keystroke to refiltered status, ms: ${refiltered[*]}  (median $(printf '%s\n' "${refiltered[@]}" | median))"
echo "the same keystroke to its echo, ms:      ${echoed[*]}  (median $(printf '%s\n' "${echoed[@]}" | median))"
echo "hotkey to baseline window on screen, ms: ${baseline[*]}  (median $(printf '%s\n' "${baseline[@]}" | median))"
ours=$(printf '%s\n' "${shown[@]}" | median) floor=$(printf '%s\n' "${baseline[@]}" | median)
echo "hotkey to popup against the baseline:    $(awk -v a="$ours" -v b="$floor" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }') times"
