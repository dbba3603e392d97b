# Font linking in the test prefix: behind each face the program draws kaomoji
# with stand the fallback fonts of tests/e2e/fallback_fonts.txt, as Windows' own
# font fallback stands behind MS Gothic for Kannada, Thai, Georgian and others.
# Sourced by lib.sh; needs WINEPREFIX.

E2E_FALLBACK_FONTS=${E2E_FALLBACK_FONTS:-$(dirname "${BASH_SOURCE[0]}")/fallback_fonts.txt}

# The family names of the fallback fonts, one per line.
fallback_families() { grep -v '^#' "$E2E_FALLBACK_FONTS" | cut -d, -f2; }

prefix_link_fonts() {
  local links face
  links=$(grep -v '^#' "$E2E_FALLBACK_FONTS" | awk 'BEGIN { ORS = "\\0" } { print }')
  for face in "MS Gothic" "Yu Gothic" "Noto Sans CJK JP" "Segoe UI Symbol" "Symbola"; do
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v "$face" /t REG_MULTI_SZ /d "${links%\\0}" /f >/dev/null 2>&1 || return 1
  done
}
