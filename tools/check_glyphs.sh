#!/usr/bin/env bash
# Runs tools/glyph_check under Wine in a prefix set up like the end-to-end tests':
# every character of the built-in catalogue must have a glyph in the kaomoji faces
# or in the fallback fonts linked behind them, and every entry must fit the
# narrowest tile at the smallest tile font at 96 DPI.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
export E2E_DIR="$ROOT/build/glyphs" E2E_PREFIX="$ROOT/build/glyphs/prefix"
mkdir -p "$E2E_DIR"
source "$ROOT/tests/e2e/lib.sh"
prefix_create || { echo "could not create a Wine prefix" >&2; exit 1; }
mapfile -t fallbacks < <(fallback_families)
env -u DISPLAY wine "$ROOT/build/windows/glyph_check.exe" "MS Gothic" "Yu Gothic" "Segoe UI Symbol" "${fallbacks[@]}"
status=$?
wineserver -k 2>/dev/null
rm -rf "$E2E_PREFIX"
exit $status
