#!/usr/bin/env bash
# Times a search in the popup as the program measures it itself (TINDREL_TIMING,
# see src/desktop/timing.h): from the search timer's WM_TIMER to the end of the
# paint that shows the new results, for each query of the self-test report, on
# the built-in catalogue, under Wine on a private Xvfb screen. Also the refilter
# and the paint alone. Prints medians per query. Not a test: it prints the figures.
#   bash bench/win/search_paint.sh [ROUNDS]     (windows build first)
E2E_DIR=${E2E_DIR:-$(cd "$(dirname "$0")/../.." && pwd)/build/bench-win}
source "$(dirname "$0")/../../tests/e2e/lib.sh"
source "$(dirname "$0")/../../tests/e2e/picker_lib.sh"
rounds=${1:-10}

trap 'session_end; exit 130' INT TERM
session_start || exit 1
mapfile -t queries < <(jq -r '.queries | keys[]' "$E2E_DIR/report.json")
desktop_start >/dev/null
timings=$E2E_DIR/search.timing
rm -f "$timings"
export TINDREL_TIMING
TINDREL_TIMING=$(winepath -w "$timings")
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
picker_start '{"paste_after_pick": false}'
open_picker || { session_end; exit 1; }

painted() { grep -c "^search_to_painted\[$1\] " "$timings" 2>/dev/null; }
for r in $(seq 1 "$rounds"); do
  for q in "${queries[@]}"; do
    before=$(painted "$q")
    # Select the line and type over it; the empty query by deleting what is there.
    key End shift+Home
    if [ -z "$q" ]; then key BackSpace; else type_text "$q"; fi
    wait_until 10 test "$(painted "$q")" -gt "$before" || echo "round $r: no paint for \"$q\"" >&2
  done
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
picker_stop
session_end

echo "median over $rounds rounds, ms:"
printf '  %-16s %10s %10s %10s\n' query refilter paint total
for q in "${queries[@]}"; do
  med() { grep -F "$1[$q] " "$timings" | awk '{ print $NF }' | sort -n |
    awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2); else print "-" }'; }
  printf '  %-16s %10s %10s %10s\n' "\"$q\"" "$(med refilter)" "$(med paint)" "$(med search_to_painted)"
done
