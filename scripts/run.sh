#!/usr/bin/env bash
# The run command: builds both builds and shows the self-test of each.
#   bash scripts/run.sh
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
source scripts/setup.sh
tindrel_setup
export WINEDEBUG=-all WINEPREFIX="${WINEPREFIX:-$ROOT/build/wine-run}"
cmake --preset linux >/dev/null && cmake --build --preset linux
cmake --preset windows >/dev/null && cmake --build --preset windows
echo "--- tindrel -selftest (native)"
build/linux/tindrel -selftest
echo "--- tindrel.exe -selftest (Wine)"
env -u DISPLAY wine build/windows/tindrel.exe -selftest
