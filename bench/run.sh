#!/usr/bin/env bash
# The native benchmarks, medians of repeated runs, each with its baseline:
#   bash bench/run.sh [REPETITIONS]
# - loading the built-in catalogue: prepared index vs the JSON path (BM_BuiltinIndex, BM_LoadIndex);
# - Filter per self-test query vs one string_view::find pass (BM_Filter, BM_BaselineFindPass);
# - scale: JSON load and Filter at 10k, 50k and 100k synthetic entries (BM_Scale*);
# - a whole `tindrel -selftest` process vs `tindrel -version` (process start and exit).
# The Windows-side timings are in bench/win/ (run under Wine by hand).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
REPS=${1:-9}
cmake --preset linux >/dev/null && cmake --build --preset linux >/dev/null
uptime
# Freed memory stays with the process between repeated loads, as in a long-running
# program; without this each load of a benchmark loop pays fresh page faults.
GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456:glibc.malloc.mmap_threshold=268435456 \
  build/linux/bench/benchmarks --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
  --benchmark_filter="${BENCH_FILTER:-.}" | grep -E '_median|^Load|^Run|^CPU'
python3 bench/process_wall.py -n 20 "build/linux/tindrel -version" "build/linux/tindrel -selftest"
uptime
