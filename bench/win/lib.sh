# Shared by the bench/win/*.sh timings: the end-to-end tests' session (a private
# Xvfb screen, a fresh Wine prefix with the virtual desktop, see tests/e2e/lib.sh)
# in build/bench-win, the baseline program, and the file where the program
# writes its own figures (TINDREL_TIMING, see src/desktop/timing.h).
#
#   bench_start [NAME]   checks the builds, starts the session and its desktop, prints
#                        the load; the session ends on INT and TERM. With NAME, points
#                        TINDREL_TIMING (exported) at $TIMINGS, build/bench-win/NAME.timing, emptied.
#   load_now WHEN        prints the load averages
#   median               the median of the numbers on stdin, one a line ("-" for none)
#   $BASELINE            baseline_popup.exe (bench/win/baseline_popup.cpp)
E2E_ROOT=${E2E_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
E2E_DIR=${E2E_DIR:-$E2E_ROOT/build/bench-win}
source "$E2E_ROOT/tests/e2e/lib.sh"
source "$E2E_ROOT/tests/e2e/picker_lib.sh"
BASELINE=$E2E_ROOT/build/windows/bench/win/baseline_popup.exe

load_now() { echo "load $1: $(cut -d' ' -f1-3 /proc/loadavg)"; }

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2); else print "-" }'
}

bench_start() {
  [ -f "$BASELINE" ] || { echo "build the windows preset first: $BASELINE" >&2; exit 1; }
  trap 'session_end; exit 130' INT TERM
  session_start || exit 1
  desktop_start >/dev/null
  if [ -n "${1:-}" ]; then
    TIMINGS=$E2E_DIR/$1.timing
    rm -f "$TIMINGS"
    export TINDREL_TIMING
    TINDREL_TIMING=$(winepath -w "$TIMINGS")
  fi
  load_now before
}
