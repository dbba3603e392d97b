#!/usr/bin/env bash
# The harness itself: one Windows desktop with a taskbar, the probe sees it, the
# clipboard is shared between X and Wine, and the DPI can be switched.
source "$(dirname "$0")/lib.sh"

rect=($(taskbar_rect))
expect "the taskbar spans the bottom of the 2560x1440 desktop" \
  test "${rect[0]} $((rect[1] + rect[3])) ${rect[2]}" = "0 1440 2560"
expect "the screen runs at 96 DPI" test "$(probe dpi)" = 96

# The faces the program asks for are drawn with installed fonts.
while IFS='=' read -r asked drawn; do
  expect "$asked is drawn with $drawn" test "$(probe font "$asked")" = "$drawn"
done <<'FACES'
Segoe UI=Noto Sans
Segoe UI Symbol=Symbola
MS Gothic=Noto Sans CJK JP
Yu Gothic=Noto Sans CJK JP
FACES

# A character outside the Basic Multilingual Plane travels both ways unchanged.
text='ʕ•ᴥ•ʔ🐻'
clip_set "$text"
expect "probe reads what xclip put on the clipboard" test "$(probe clipboard)" = "$text"
expect "one UTF-16 unit per character, two for U+1F43B, and the final NUL" \
  test "$(probe clipboard-units)" = "0295 2022 1d25 2022 0294 d83d dc3b 0000"

start_probe holder hold-clipboard 3000
expect "a second program can hold the clipboard open" wait_until 10 grep -qx held "$(out_of holder)"
expect "the holder lets go after its time" test "$(wait_exit holder 15)" = 0

set_dpi 144
expect "the desktop restarts at 144 DPI" test "$(probe dpi)" = 144
