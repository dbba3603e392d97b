#!/usr/bin/env bash
# Times the tray application's start-up under Wine on a private Xvfb screen, with
# the built-in catalogue, phase by phase as the program measures them itself
# (TINDREL_TIMING, see src/desktop/timing.h), beside the baseline program
# (baseline_popup.exe) started the same way in the same run. Prints the median of
# each phase. Not a test: it prints the figures.
#   bash bench/win/startup.sh [RUNS]     (windows build first)
source "$(dirname "$0")/lib.sh"
runs=${1:-10}

bench_start startup

: >"$E2E_DIR/startup.all"
for i in $(seq 1 "$runs"); do
  rm -f "$TIMINGS"
  start_tindrel app
  wait_until 30 grep -q '^startup.hotkey ' "$TIMINGS" || { echo "run $i: no start-up timing" >&2; break; }
  grep -v "^memory\." "$TIMINGS" | sed "s/^/$i /" >>"$E2E_DIR/startup.all"
  stop_process app
  wait_window TindrelMessageWindow gone 10

  start_wine baseline "$BASELINE"
  wait_until 30 grep -q '^ready ' "$(out_of baseline)" || { echo "run $i: baseline not ready" >&2; break; }
  awk -v i="$i" '!/^memory\./ { print i, "baseline." $1, $2 }' "$(out_of baseline)" >>"$E2E_DIR/startup.all"
  stop_process baseline
done
load_now after
session_end

# Per run: our share is from entering the program to the tray icon added, less
# the connection to the display, which is the system's; the baseline's from
# entering it to its window and hotkey ready, less the same connection.
awk '
  $2 == "startup.loader" { loader[$1] = $3 }
  $2 == "startup.display_connection" { display[$1] = $3 }
  $2 ~ /^startup\./ && $2 != "startup.loader" && !done[$1] { toTray[$1] += $3 }
  $2 == "startup.tray_icon_added" { done[$1] = 1 }
  $2 == "baseline.main" { bmain[$1] = $3 }
  $2 == "baseline.display" { bdisplay[$1] = $3 }
  $2 == "baseline.ready" { bready[$1] = $3 }
  END {
    for (r in toTray) {
      print r, "ours.main_to_tray_icon", toTray[r]
      print r, "ours.main_to_tray_icon_less_display", toTray[r] - display[r]
      print r, "ours.process_to_tray_icon", toTray[r] + loader[r]
      print r, "baseline.main_to_ready", bready[r] - bmain[r]
      print r, "baseline.display_connection", bdisplay[r] - bmain[r]
      print r, "baseline.main_to_ready_less_display", bready[r] - bdisplay[r]
    }
  }' "$E2E_DIR/startup.all" >"$E2E_DIR/startup.sums"
cat "$E2E_DIR/startup.sums" >>"$E2E_DIR/startup.all"
echo "median over $runs runs, ms (process creation to the program's entry is the loader's: Wine's and the C runtime's):"
sort -k2,2 -k3,3n "$E2E_DIR/startup.all" | awk '
  { vals[$2] = vals[$2] " " $3; count[$2]++ }
  END {
    for (n in vals) {
      k = split(substr(vals[n], 2), a, " ")
      med = k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
      printf "  %-36s %8.2f\n", n, med
    }
  }' | sort
