#!/usr/bin/env bash
# Runs each fuzz target for a bounded time (seconds per target, default 20),
# starting from small seeds of our own.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in catalogue favorites settings; do
  mkdir -p "$work/$target"
  cp fuzz/seeds/$target/* "$work/$target/"
  echo "fuzzing $target for ${seconds}s"
  build/fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=1024 \
    -print_final_stats=0 "$work/$target" 2>&1 | tail -n 3
done
