#!/usr/bin/env bash
# Runs tools/glyph_check under Wine in a prefix made by the project's recipe
# (scripts/prefix.sh), as the run command's and the end-to-end tests' are: every
# character of the built-in catalogue must have a glyph in the kaomoji faces or
# in the fallback fonts linked behind them, and every entry must fit the
# narrowest tile at the smallest tile font at 96 DPI.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
export WINEDEBUG=-all WINEPREFIX="$ROOT/build/glyphs/prefix"
source "$ROOT/scripts/prefix.sh"
rm -rf "$WINEPREFIX"
mkdir -p "$ROOT/build/glyphs"
printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:00000060\n' >"$ROOT/build/glyphs/dpi.reg"
prefix_prepare 1024x768 "$ROOT/build/glyphs/dpi.reg" || { echo "could not create a Wine prefix" >&2; exit 1; }
mapfile -t fallbacks < <(fallback_families)
env -u DISPLAY wine "$ROOT/build/windows/glyph_check.exe" "MS Gothic" "Yu Gothic" "Segoe UI Symbol" "${fallbacks[@]}"
status=$?
wineserver -k 2>/dev/null
rm -rf "$WINEPREFIX"
exit $status
