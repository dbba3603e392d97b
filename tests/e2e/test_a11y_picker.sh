#!/usr/bin/env bash
# The popup as a screen reader reads it from another process (MSAA through the
# probe): the search box's name, the tiles' names for a query, the selection
# following Down with its events, a chip's state, and the status line's
# announcement. Then the chip and favourite keys from the keyboard alone: Alt+Home,
# Alt+Right twice to the second category, Ctrl+D on its tile (saved, and the
# tile's name says so), Alt+F showing the favourite first, each change announced.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picker_lib.sh"

FIXTURE=$E2E_ROOT/tests/e2e/fixtures/a11y_kaomoji.json
QUERY=zq
GRID=1 CHIPS=2  # the program's object ids of the grid and the chips

# The catalogue's own words: for each entry tagged QUERY, in catalogue order,
# its first label (its category when it has none), a comma and the kaomoji.
expected_names() {
  python3 -c '
import json, sys
for e in json.load(open(sys.argv[1], encoding="utf-8")):
    if sys.argv[2] in e["g"]:
        print("%s, %s" % ((e["l"] or [e["c"]])[0], e["t"]))' "$FIXTURE" "$QUERY"
}
# acc_field LINE N: field N of an "acc" line, quoted names kept whole.
names_of() { sed -nE 's/^[0-9]+ [0-9]+ 0x[0-9a-f]+ "(.*)" "[^"]*" -?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$/\1/p'; }
item() { probe acc TindrelPopup "$GRID" | grep "^$1 "; }
state_of() { item "$1" | awk '{ print $3 }'; }
has_state() { (($(state_of "$1") & $2)); }
selected() { has_state "$1" 0x2; }
event_seen() { grep -qE "$1" "$(out_of events)"; }

write_config kaomoji.json "$(cat "$FIXTURE")"
write_config settings.json '{"paste_after_pick": false}'
picker_start
open_picker || fail "the popup opens"

line=$(probe acc TindrelPopup/Edit | head -n 1)
expect "the search box is named \"Search kaomoji\" ($line)" grep -q '^self 42 [^ ]* "Search kaomoji" ' <<<"$line"
expect "the popup lists the search box as its first part" \
  grep -q '^1 object 42 [^ ]* "Search kaomoji" ' <<<"$(probe acc TindrelPopup)"

start_probe events acc-events 150000 TindrelPopup
wait_until 10 test -s "$(out_of events)" || fail "the event watcher starts"

type_text "$QUERY"
wait_until 5 search_is "$QUERY" || fail "the query is typed"
expect "the status line's new text is announced by a name change" \
  wait_until 10 event_seen '^name "TindrelPopup" -4 2 41 [^ ]* "3 matches · showing 3" '

names=$(probe acc TindrelPopup "$GRID" | names_of)
note "tile names: $(tr '\n' '|' <<<"$names")"
expect "the grid's first three items are named label, kaomoji as in the catalogue" \
  test "$names" = "$(expected_names)"
expect "the grid is a list, its items list items" \
  grep -qE '^self 33 .* count=3$' <<<"$(probe acc TindrelPopup "$GRID")"
expect "the first tile is selected" selected 1
expect "the grid reports item 1 as its focus and selection" \
  grep -q 'focus=1 selection=1 ' <<<"$(probe acc TindrelPopup "$GRID")"

key Down
expect "Down moves the selection to the last tile of the row" wait_until 5 selected 3
expect "the first tile is no longer selected" bash -c "! (( $(state_of 1) & 0x2 ))"
expect "a selection event names the new item" \
  wait_until 5 event_seen "^selection \"TindrelPopup\" $GRID 3 34 [^ ]* \"anger, \(ノಠ益ಠ\)ノ\" "
expect "a focus event follows it while the caret stays in the search box" \
  wait_until 5 event_seen "^focus \"TindrelPopup\" $GRID 3 34 "
focus_in_search_box() { probe focus | grep -q '"Edit" '; }
expect "the keyboard focus is still the search box" focus_in_search_box

chips=$(probe acc TindrelPopup "$CHIPS")
chip=$(grep -E '^[0-9]+ 43 [^ ]* "anger 1" ' <<<"$chips") || fail "a chip \"anger 1\" is listed ($chips)"
read -r id _ state _ _ x y w h <<<"$(sed -E 's/"[^"]*"/_/g' <<<"$chip")"
expect "the chip is off ($state)" test $((state & 0x8)) = 0
click $((x + w / 2)) $((y + h / 2))
chip_on() { (($(probe acc TindrelPopup "$CHIPS" | awk -v id="$id" '$1 == id { print $3 }') & 0x8)); }
expect "a click at the chip's reported bounds turns it on: pressed" wait_until 5 chip_on

# chip_pressed CHILD: the chip strip's item CHILD (1 the favourites, 2 the first category) is pressed.
chip_pressed() { (($(probe acc TindrelPopup "$CHIPS" | awk -v id="$1" '$1 == id { print $3 }') & 0x8)); }
chip_off() { ! chip_pressed "$1"; }
# The category chips' items, in strip order: those after the favourites (and recent) chips.
categories=($(probe acc TindrelPopup "$CHIPS" | grep -E '^[0-9]+ 43 ' | grep -vE '^[0-9]+ 43 [^ ]* "[^"]*(favorites|recent) [0-9]+"' | cut -d' ' -f1))
note "category chips: ${categories[*]}"
key alt+Home
expect "Alt+Home: no category, the chip goes off" wait_until 5 chip_off "$id"
key alt+Right
expect "Alt+Right from all: the first category's chip is pressed" wait_until 5 chip_pressed "${categories[0]}"
key alt+Right
expect "Alt+Right again: the second category's chip is pressed" wait_until 5 chip_pressed "${categories[1]}"
expect "the first one is off again" chip_off "${categories[0]}"
expect "the second chip's change is announced by a state change" \
  wait_until 5 event_seen "^state \"TindrelPopup\" $CHIPS ${categories[1]} 43 "
tile=$(probe acc TindrelPopup "$GRID" | grep '^1 ' | names_of)
note "the second category's first tile: \"$tile\""

favourites=$E2E_CONFIG/favorites.json
stamp=$(file_stamp "$favourites")
key ctrl+d
expect "Ctrl+D saves the favourites" wait_file_change "$favourites" "$stamp" 5
expect "favorites.json holds the selected tile's kaomoji ($(cat "$favourites"))" \
  test "$tile" = "${tile%, *}, $(jq -r '.[0]' "$favourites")"
quoted=$(sed 's/[][().*^$\\|+?{}]/\\&/g' <<<"$tile")
expect "the tile's new name is announced" \
  wait_until 5 event_seen "^name \"TindrelPopup\" $GRID 1 34 [^ ]* \"$quoted, favourite\" "

key alt+Home alt+f
expect "Alt+F: the favourites chip is pressed" wait_until 5 chip_pressed 1
expect "its change is announced" wait_until 5 event_seen "^state \"TindrelPopup\" $CHIPS 1 43 "
grid_names_are() { [ "$(probe acc TindrelPopup "$GRID" | names_of)" = "$1" ]; }
expect "the favourite is shown first, and alone" wait_until 5 grid_names_are "$tile, favourite"
picker_stop
