#!/usr/bin/env bash
# The bounded fuzzing run of the test command: each target for SECONDS (default 6),
# starting from the kept corpus (fuzz/corpus/, where longer runs got to) and the
# seeds (fuzz/seeds/, taken from real files), with the target's dictionary.
#   bash fuzz/run.sh [SECONDS [TARGET...]]
# An input that breaks a property is kept in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-6}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(catalogue favorites settings hotkey colour query command_line json_writer)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings=build/fuzz/findings
mkdir -p "$findings"
failed=0
for target in "${targets[@]}"; do
  mkdir -p "$work/$target"
  cp fuzz/corpus/$target/* fuzz/seeds/$target/* "$work/$target/" 2>/dev/null || true
  echo "fuzzing $target for ${seconds}s"
  if ! build/fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=1024 \
      -dict=fuzz/dict/$target.dict -artifact_prefix="$findings/$target-" -print_final_stats=1 \
      "$work/$target" >"$work/$target.log" 2>&1; then
    failed=1
    tail -n 40 "$work/$target.log"
    continue
  fi
  grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$target.log" || tail -n 3 "$work/$target.log"
  grep -E 'stat::average_exec_per_sec' "$work/$target.log" || true
done
exit $failed
