#!/usr/bin/env bash
# The test command: builds both builds and runs every suite, then prints a summary.
#   bash scripts/test.sh
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
source scripts/setup.sh
tindrel_setup

export WINEDEBUG=-all
export WINEPREFIX="${TINDREL_UNIT_PREFIX:-$ROOT/build/wine-unit}"
LOGS="$ROOT/build/logs"
mkdir -p "$LOGS"

declare -a NAMES RESULTS
step() {  # step NAME COMMAND...: runs one suite, logging its output
  local name=$1; shift
  local log="$LOGS/${name// /_}.log"
  local start=$SECONDS
  echo "== $name"
  if "$@" >"$log" 2>&1; then
    RESULTS+=("PASS"); echo "   pass ($((SECONDS - start)) s)"
  else
    RESULTS+=("FAIL"); echo "   FAIL ($((SECONDS - start)) s), last lines of $log:"; tail -n 30 "$log" | sed 's/^/   | /'
  fi
  NAMES+=("$name")
}

# Warnings in src/ are errors in every build of the test command.
build_linux() { cmake --preset linux -DTINDREL_WERROR=ON && cmake --build --preset linux; }
build_windows() { cmake --preset windows -DTINDREL_WERROR=ON && cmake --build --preset windows; }
build_fuzz() { cmake --preset fuzz -DTINDREL_WERROR=ON && cmake --build --preset fuzz; }
# The native unit tests once more, with AddressSanitizer and UndefinedBehaviorSanitizer.
build_asan() { cmake --preset asan -DTINDREL_WERROR=ON && cmake --build --preset asan --target unit_tests; }
# Every Wine suite runs under a time limit, so that a hang fails its step rather
# than the whole run; the limits are several times what a loaded machine needs.
limit() { timeout -k 30 "$@"; }
# A console test program under Wine needs no display.
wine_unit() { env -u DISPLAY timeout -k 30 900 wine build/windows/tests/unit/unit_tests.exe; }
# The Windows-side tests create windows (the clipboard needs an owner), so they get a private display.
wine_desktop() {
  limit 900 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    sh -c 'wine build/windows/tests/win/desktop_tests.exe; rc=$?; wineserver -w; exit $rc'
}
same_report() {
  build/linux/tindrel -selftest >"$LOGS/report-linux.json" &&
    env -u DISPLAY timeout -k 30 300 wine build/windows/tindrel.exe -selftest >"$LOGS/report-windows.json" &&
    cmp "$LOGS/report-linux.json" "$LOGS/report-windows.json" &&
    env -u DISPLAY timeout -k 30 300 wine build/windows/tindrel.exe -version | grep -qx 'Tindrel 1.0.1'
}
unicode_tables() { python3 tools/gen_unicode_tables.py | cmp - src/base/unicode_tables.inc; }

step "include graph" python3 tools/check_includes.py
step "unicode tables up to date" unicode_tables
step "icon images up to date" python3 tools/gen_icons.py --check
step "catalogue check" python3 tools/check_catalogue.py assets/kaomoji.json
step "build linux" build_linux
step "build windows" build_windows
step "unit tests (native)" build/linux/tests/unit/unit_tests
step "build asan" build_asan
step "unit tests (native, asan+ubsan)" build/asan/tests/unit/unit_tests
step "unit tests (windows, wine)" wine_unit
step "desktop unit tests (windows, wine)" wine_desktop
step "self-test reports identical" same_report
step "catalogue glyphs (wine)" limit 900 bash tools/check_glyphs.sh
step "build fuzz" build_fuzz
# Eight targets at 6 s each (with start-up, about as long in total as three at 20 s were).
step "fuzz (bounded)" bash fuzz/run.sh 6
step "benchmarks (smoke)" build/linux/bench/benchmarks --benchmark_min_time=0.01
step "process timing (smoke)" python3 bench/process_wall.py -n 1 "build/linux/tindrel -version" "build/linux/tindrel -selftest"
for suite in tests/e2e/run.sh; do
  [ -f "$suite" ] && step "end-to-end (wine)" limit 3600 bash "$suite"
done

echo
echo "Summary"
failed=0
for i in "${!NAMES[@]}"; do
  printf '  %-4s %s\n' "${RESULTS[$i]}" "${NAMES[$i]}"
  [ "${RESULTS[$i]}" = PASS ] || failed=1
done
if [ $failed -eq 0 ]; then echo "ALL PASSED"; else echo "SOME SUITES FAILED (logs in build/logs)"; fi
exit $failed
