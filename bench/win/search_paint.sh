#!/usr/bin/env bash
# Times a search in the popup as the program measures it itself (TINDREL_TIMING,
# see src/desktop/timing.h): from the search timer's WM_TIMER to the end of the
# paint that shows the new results, for each query of the self-test report, on
# the built-in catalogue, under Wine on a private Xvfb screen. Also the refilter
# and the paint alone. Prints medians per query. Not a test: it prints the figures.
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
load_now after
picker_stop
session_end

echo "median over $rounds rounds, ms (a paint: prepare = BeginPaint and the back buffer, draw, copy = BitBlt, end = EndPaint):"
cols=(refilter paint.prepare paint.draw paint.copy paint.end paint search_to_painted)
printf '  %-16s %9s %9s %9s %9s %9s %9s %9s\n' query refilter prepare draw copy end paint total
for q in "${queries[@]}"; do
  row=()
  for c in "${cols[@]}"; do row+=("$(grep -F "$c[$q] " "$TIMINGS" | awk '{ print $NF }' | median)"); done
  printf '  %-16s %9s %9s %9s %9s %9s %9s %9s\n' "\"$q\"" "${row[@]}"
done
