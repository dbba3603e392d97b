# The Wine prefix recipe, one for every prefix the project makes: the run command's,
# the end-to-end tests' and the glyph check's. Sourced; needs WINEPREFIX.
#
#   prefix_prepare WxH [REGFILE]  creates the prefix when it has none, then (again each
#                                 time, so an older prefix catches up) imports the recipe
#                                 and the extra REGEDIT4 lines of REGFILE, if given
#   fallback_families             the family names of the fallback fonts, one per line
#
# The recipe: every program of the prefix runs on one virtual Windows desktop of
# WxH with the shell (taskbar, notification area), so that a tray icon has a place
# and separate programs see each other's windows; the faces the program asks for
# are mapped onto installed fonts, with the fallback fonts of fallback_fonts.txt
# linked behind the kaomoji faces, as Windows' own font fallback stands behind
# MS Gothic for Kannada, Thai, Georgian and others. Without those links most
# kaomoji would show as boxes.

PREFIX_FALLBACK_FONTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/fallback_fonts.txt
# Neither Mono nor Gecko is wanted: their installers would only slow the prefix down;
# nor desktop menu entries, whose builder runs at every start of a desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

fallback_families() { grep -v '^#' "$PREFIX_FALLBACK_FONTS" | cut -d, -f2; }

# The font link list as REGEDIT4 writes a REG_MULTI_SZ: hex(7) bytes, each entry
# ended by a NUL, the list by another.
prefix_link_list() {
  grep -v '^#' "$PREFIX_FALLBACK_FONTS" | tr '\n' '\0' | od -An -v -tx1 | tr -s ' \n' ' ' |
    sed -E 's/^ //; s/ $//; s/ /,/g; s/$/,00/'
}

prefix_registry() {
  local links face
  links=$(prefix_link_list)
  cat <<EOF2
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"Default"="$1"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops\\Default]
"EnableShell"=dword:00000001

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]
"Segoe UI"="Noto Sans"
"Segoe UI Symbol"="Symbola"
"MS Gothic"="Noto Sans CJK JP"
"Yu Gothic"="Noto Sans CJK JP"

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]
EOF2
  for face in "MS Gothic" "Yu Gothic" "Noto Sans CJK JP" "Segoe UI Symbol" "Symbola"; do
    echo "\"$face\"=hex(7):$links"
  done
}

prefix_prepare() {
  local reg="$WINEPREFIX.recipe.reg"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >"$WINEPREFIX.wineboot.log" 2>&1 || return 1
  fi
  { prefix_registry "$1"; [ -z "${2:-}" ] || { echo; cat "$2"; }; } >"$reg"
  wine regedit /S "$reg" >/dev/null 2>&1 || return 1
  wineserver -w
}
