#!/usr/bin/env bash
# Runs the end-to-end tests: the real tindrel.exe under Wine on a private Xvfb
# screen, one Wine prefix for the whole run, a fresh desktop and configuration
# folder per test. Needs the windows build (tindrel.exe and probe.exe).
#   bash tests/e2e/run.sh [NAME...]    NAME: test_startup or startup; default all
# Screenshots stay in build/e2e/shots; each test's output in build/e2e/logs.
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

passed=0 failed=0 failures=()
for test in "${tests[@]}"; do
  name=$(basename "$test" .sh)
  log="$E2E_DIR/logs/$name.log"
  start=$SECONDS
  desktop_start >"$log" 2>&1
  # A hung test cannot hold the run: it is stopped after ten minutes (a test
  # takes up to five on a heavily loaded machine).
  E2E_TEST=${name#test_} timeout -k 10 600 bash "$test" >>"$log" 2>&1
  code=$?
  test_reset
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
