#!/usr/bin/env bash
# Runs the end-to-end tests: the real tindrel.exe under Wine on a private Xvfb
# screen, one Wine prefix for the whole run. The desktop (Wine's shell and the
# probe) is kept from one test to the next while a test leaves it as it found it;
# each test gets an empty configuration folder, its own programs and a 96 DPI
# screen. Needs the windows build (tindrel.exe and probe.exe).
#   bash tests/e2e/run.sh [NAME...]    NAME: test_startup or startup; default all
# Screenshots stay in build/e2e/shots; each test's output in build/e2e/logs. On
# standard error, each test's time split into the desktop's start, the test and
# the reset after it (with E2E_TIMING=1 also the time inside the test's waits,
# probe questions and program starts).
source "$(dirname "$0")/lib.sh"

tests=()
if [ $# -eq 0 ]; then
  tests=("$E2E_ROOT"/tests/e2e/test_*.sh)
else
  for name in "$@"; do
    name=${name%.sh}
    tests+=("$E2E_ROOT/tests/e2e/test_${name#test_}.sh")
  done
fi

trap 'session_end; exit 130' INT TERM
started=$SECONDS
session_start || {
  session_end
  exit 1
}
echo "e2e: display $DISPLAY, prefix $WINEPREFIX ($((SECONDS - started)) s to prepare)"
mkdir -p "$E2E_DIR/logs"

seconds_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

passed=0 failed=0 failures=()
for test in "${tests[@]}"; do
  name=$(basename "$test" .sh)
  log="$E2E_DIR/logs/$name.log"
  start=$SECONDS
  rm -f "$E2E_DIR/timing"
  t0=$EPOCHREALTIME
  : >"$log"
  desktop_running >/dev/null 2>&1 || { desktop_stop && desktop_start; } >>"$log" 2>&1
  t1=$EPOCHREALTIME
  # A hung test cannot hold the run: it is stopped after ten minutes (a test
  # takes up to five on a heavily loaded machine).
  E2E_TEST=${name#test_} timeout -k 10 600 bash "$test" >>"$log" 2>&1
  code=$?
  t2=$EPOCHREALTIME
  inside=""
  [ -s "$E2E_DIR/timing" ] &&
    inside="; inside: $(awk '{ n[$1]++; t[$1] += $2 } END { for (k in n) printf "%s %d x %.1f s, ", k, n[k], t[k] }' "$E2E_DIR/timing")"
  test_reset $code >>"$log" 2>&1
  t3=$EPOCHREALTIME
  phases="desktop $(seconds_between "$t0" "$t1") s, test $(seconds_between "$t1" "$t2") s, reset $(seconds_between "$t2" "$t3") s"
  echo "phases: $phases$inside" >>"$log"
  echo "e2e: $name: $phases$inside" >&2
  if [ $code -eq 0 ]; then
    passed=$((passed + 1))
    printf 'pass  %-34s %3d s\n' "$name" $((SECONDS - start))
  else
    failed=$((failed + 1))
    failures+=("$name")
    printf 'FAIL  %-34s %3d s (exit %d), %s:\n' "$name" $((SECONDS - start)) $code "$log"
    sed 's/^/      | /' "$log" | tail -n 20
  fi
done

session_end
echo "e2e: $((SECONDS - started)) s in all; screenshots in $E2E_SHOTS"
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
