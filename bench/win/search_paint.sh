#!/usr/bin/env bash
# Times a search in the popup as the program measures it itself (TINDREL_TIMING,
# see src/desktop/timing.h): from the search timer's WM_TIMER to the end of the
# paint that shows the new results, for each query of the self-test report, on
# the built-in catalogue, under Wine on a private Xvfb screen. Also the refilter
# and the paint alone. Then, in the same session, draw_bench.exe: the popup's
# drawing alone into a memory DC, beside the same tile texts drawn with plain
# DrawTextW calls, which is what Wine's text drawing costs by itself. Prints
# medians (and the fastest total) per query. Not a test: it prints the figures.
#   bash bench/win/search_paint.sh [ROUNDS]     (windows build first)
source "$(dirname "$0")/lib.sh"
rounds=${1:-10}

bench_start search
mapfile -t queries < <(jq -r '.queries | keys[]' "$E2E_DIR/report.json")
picker_start '{"paste_after_pick": false}'
open_picker || { session_end; exit 1; }

painted() {
  local c
  c=$(grep -c "^search_to_painted\[$1\] " "$TIMINGS" 2>/dev/null)
  echo "${c:-0}"
}
# Re-counted on every try of wait_until.
painted_more() { [ "$(painted "$1")" -gt "$2" ]; }
for r in $(seq 1 "$rounds"); do
  for q in "${queries[@]}"; do
    before=$(painted "$q")
    # Select the line and type over it; the empty query by typing a letter and deleting it.
    key End shift+Home
    if [ -z "$q" ]; then type_text x; key BackSpace; else type_text "$q"; fi
    wait_until 10 painted_more "$q" "$before" || echo "round $r: no paint for \"$q\"" >&2
  done
done
picker_stop
DRAW_BENCH=$E2E_ROOT/build/windows/bench/win/draw_bench.exe
start_wine draw_bench "$DRAW_BENCH" 30 "$rounds"
wait_exit draw_bench 600 >/dev/null || echo "draw_bench did not finish" >&2
cp "$(out_of draw_bench)" "$E2E_DIR/search.draw_bench"
load_now after
session_end

echo "median over $rounds rounds, ms (a paint: prepare = BeginPaint and the back buffer, draw, copy = BitBlt, end = EndPaint):"
cols=(refilter paint.prepare paint.draw paint.copy paint.end paint search_to_painted)
printf '  %-16s %9s %9s %9s %9s %9s %9s %9s %9s\n' query refilter prepare draw copy end paint total fastest
for q in "${queries[@]}"; do
  row=()
  for c in "${cols[@]}"; do row+=("$(grep -F "$c[$q] " "$TIMINGS" | awk '{ print $NF }' | median)"); done
  row+=("$(grep -F "search_to_painted[$q] " "$TIMINGS" | awk '{ print $NF }' | sort -n | head -n 1)")
  printf '  %-16s %9s %9s %9s %9s %9s %9s %9s %9s\n' "\"$q\"" "${row[@]}"
done
echo "the same session, draw_bench.exe (bench/win/draw_bench.cpp):"
sed 's/^/  /' "$E2E_DIR/search.draw_bench"
