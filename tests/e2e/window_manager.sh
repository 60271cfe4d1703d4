#!/usr/bin/env bash
# The windows under a real window manager (openbox): every window carries the program's icon
# at five sizes, one class and a title in both encodings; the data window opens on the screen
# beside the machine where there is room; the machine keeps its centre across Ctrl+Minus and
# Ctrl+Plus; the data window stays beside the machine (the two moved together where the screen
# needs it) through scale steps, folds and moves, and the menu at a period's end leaves it
# uncovered; the menu, the machine and the data window come back where they were left, the
# data window open again; one the player moved away stays there, and is kept there.
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/support/display.sh"
trap 'kill $velmora_pid $wm_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
velmora_pid="" wm_pid="" xvfb_pid=""
export HOME="$work/home" SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME
records="$HOME/.local/share/velmora/Velmora.ini"
mkdir -p "$HOME"
cd "$work"

width_is() { [ "$(rect "$1" | cut -d' ' -f3)" = "$2" ]; }
centre() { rect "$1" | awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }'; }
start_program() {  # log name; sets menu
  "$program" >"$work/$1.log" 2>&1 &
  velmora_pid=$!
  menu=$(wait_for_window "Version 1.0" "$work/$1.log")
  wait_for_focus "Version 1.0" "$work/$1.log" >/dev/null
}
start_period() {  # sets machine
  xdotool windowactivate --sync "$menu" 2>/dev/null || true
  key space
  machine=$(wait_for_window "Ver 1.0\$")
  wait_until 30 mapped "$machine" || fail "the machine window did not show"
}
# Ends the period and brings the menu to the front for the keys that follow.
back_to_menu() {
  answer_box Escape y
  wait_until 30 mapped_not "$machine" || fail "the machine window stayed after the period ended"
  xdotool windowactivate --sync "$menu" 2>/dev/null || true
  wait_until 30 focus_is "$menu" || fail "the menu did not take the focus"
}
quit() {
  back_to_menu
  answer_box Escape y
  wait_for_exit "$velmora_pid" 15 || fail "the program did not end"
  [ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status"
}
on_screen() {  # id width height
  read -r x y w h <<<"$(rect "$1")"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$2" ] && [ $((y + h)) -le "$3" ]
}
# Two client rectangles the same but for the rounding of a place to a whole number of the
# scale's pixels.
same_place() {
  read -r ax ay aw ah <<<"$1"
  read -r bx by bw bh <<<"$2"
  [ "$aw $ah" = "$bw $bh" ] && [ $((ax - bx)) -ge -1 ] && [ $((ax - bx)) -le 1 ] && [ $((ay - by)) -ge -1 ] &&
    [ $((ay - by)) -le 1 ]
}
beside_machine() { beside "$(rect "$machine")" "$data"; }
away_from_machine() { ! beside_machine; }
apart() {  # id id: the two client areas do not overlap
  read -r ax ay aw ah <<<"$(rect "$1")"
  read -r bx by bw bh <<<"$(rect "$2")"
  [ $((ax + aw)) -le "$bx" ] || [ $((bx + bw)) -le "$ax" ] || [ $((ay + ah)) -le "$by" ] || [ $((by + bh)) -le "$ay" ]
}

echo "- 1280x720: icons, class and titles; the data window beside the machine"
start_with_wm 1280x720x24
start_program first
xdotool type --delay 80 "Ren"
key Return
start_period
key d
wait_until 10 data_window >/dev/null || fail "the data window did not open"
data=$(data_window)
for id in "$menu" "$machine" "$data"; do
  props=$(xprop -id "$id" WM_CLASS WM_NAME _NET_WM_NAME)
  grep -q 'WM_CLASS(STRING) = "velmora", "Velmora"' <<<"$props" || fail "window $id: $props"
  grep -q 'WM_NAME(COMPOUND_TEXT)' <<<"$props" || fail "window $id has no legacy name in compound text: $props"
  [ "$(xprop -id "$id" WM_NAME | cut -d= -f2-)" = "$(xprop -id "$id" _NET_WM_NAME | cut -d= -f2- | sed 's/\\"/"/g')" ] ||
    fail "window $id: the two names differ"
  sizes=$(xprop -id "$id" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
  [ "$sizes" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) " ] ||
    fail "window $id has the icons $sizes"
done
echo "  machine $(rect "$machine"), data $(rect "$data")"
on_screen "$data" 1280 720 || fail "the data window is not on the screen: $(rect "$data")"
apart "$data" "$machine" || fail "the data window covers the machine: $(rect "$data") over $(rect "$machine")"
shot data_beside
# Moved to the screen's right edge, the machine gets its data window on its left.
key d
wait_until 10 mapped_not "$data" || fail "D did not close the data window"
xdotool windowmove --sync "$machine" 790 100 2>/dev/null || xdotool windowmove "$machine" 790 100
key d
wait_until 10 data_window >/dev/null || fail "the data window did not open again"
data=$(data_window)
echo "  machine $(rect "$machine"), data $(rect "$data")"
on_screen "$data" 1280 720 && apart "$data" "$machine" || fail "on the left: $(rect "$data") by $(rect "$machine")"
quit
kill "$wm_pid" "$xvfb_pid"

echo "- 1920x1080 at 2x: the machine keeps its centre across Ctrl+Minus and Ctrl+Plus"
rm -f "$records"
start_with_wm 1920x1080x24
start_program second
xdotool type --delay 80 "Kai"
key Return
start_period
before=$(centre "$machine")
echo "  2x $(rect "$machine")"
xdotool key --delay 60 ctrl+minus
wait_until 10 width_is "$machine" 484 || fail "Ctrl+Minus left the machine $(rect "$machine")"
echo "  1x $(rect "$machine")"
[ "$(centre "$machine")" = "$before" ] || fail "Ctrl+Minus moved the centre from $before to $(centre "$machine")"
xdotool key --delay 60 ctrl+plus
wait_until 10 width_is "$machine" 968 || fail "Ctrl+Plus left the machine $(rect "$machine")"
[ "$(centre "$machine")" = "$before" ] || fail "Ctrl+Plus moved the centre from $before to $(centre "$machine")"
echo "  2x again $(rect "$machine")"

echo "- the data window beside the machine at 2x, following it"
key d
wait_until 10 data_window >/dev/null || fail "the data window did not open"
data=$(data_window)
wait_until 10 beside_machine || fail "not beside the machine: $(rect "$data") by $(rect "$machine")"
on_screen "$data" 1920 1080 && on_screen "$machine" 1920 1080 || fail "off the screen: $(rect "$data"), $(rect "$machine")"
echo "  machine $(rect "$machine"), data $(rect "$data")"
shot data_beside_2x
xdotool key --delay 60 ctrl+minus
wait_until 10 width_is "$machine" 484 || fail "Ctrl+Minus left the machine $(rect "$machine")"
wait_until 10 beside_machine || fail "after Ctrl+Minus: $(rect "$data") by $(rect "$machine")"
key v
wait_until 10 width_is "$machine" 321 || fail "V did not fold the machine"
wait_until 10 beside_machine || fail "folded: $(rect "$data") by $(rect "$machine")"
key v
xdotool windowmove --sync "$machine" 300 200 2>/dev/null || xdotool windowmove "$machine" 300 200
wait_until 10 beside_machine || fail "moved: $(rect "$data") by $(rect "$machine")"
xdotool key --delay 60 ctrl+plus
wait_until 10 width_is "$machine" 968 || fail "Ctrl+Plus left the machine $(rect "$machine")"
wait_until 10 beside_machine || fail "after Ctrl+Plus: $(rect "$data") by $(rect "$machine")"
echo "  after the steps: machine $(rect "$machine"), data $(rect "$data")"
key d
wait_until 10 mapped_not "$data" || fail "D did not close the data window"

echo "- the places and the open data window come back at the next start"
xdotool windowmove --sync "$machine" 100 60 2>/dev/null || xdotool windowmove "$machine" 100 60
key d
wait_until 10 data_window >/dev/null || fail "the data window did not open"
data=$(data_window)
machine_at=$(rect "$machine") data_at=$(rect "$data")
back_to_menu
apart "$menu" "$data" || fail "the menu covers the data window: $(rect "$menu") over $(rect "$data")"
on_screen "$menu" 1920 1080 || fail "the menu went off the screen: $(rect "$menu")"
shot menu_beside_data
xdotool windowmove --sync "$menu" 300 200 2>/dev/null || xdotool windowmove "$menu" 300 200
menu_at=$(rect "$menu")
answer_box Escape y
wait_for_exit "$velmora_pid" 15 || fail "the program did not end"
echo "  left: menu $menu_at, machine $machine_at, data $data_at"
start_program third
same_place "$(rect "$menu")" "$menu_at" || fail "the menu came back at $(rect "$menu"), not $menu_at"
start_period
same_place "$(rect "$machine")" "$machine_at" || fail "the machine came back at $(rect "$machine"), not $machine_at"
wait_until 10 data_window >/dev/null || fail "the data window was open at the end and did not open again"
data=$(data_window)
same_place "$(rect "$data")" "$data_at" || fail "the data window came back at $(rect "$data"), not $data_at"
shot places_kept

echo "- moved away by the player, the data window stays there, this run and the next"
xdotool windowmove --sync "$data" 1300 150 2>/dev/null || xdotool windowmove "$data" 1300 150
wait_until 10 away_from_machine || fail "the data window did not move: $(rect "$data")"
data_at=$(rect "$data")
xdotool windowmove --sync "$machine" 200 100 2>/dev/null || xdotool windowmove "$machine" 200 100
key v
sleep 1
same_place "$(rect "$data")" "$data_at" || fail "the data window followed the machine to $(rect "$data")"
key v
quit
start_program fourth
start_period
wait_until 10 data_window >/dev/null || fail "the data window did not open again"
data=$(data_window)
same_place "$(rect "$data")" "$data_at" || fail "the data window came back at $(rect "$data"), not $data_at"
quit
echo "e2e ok: screenshots in $work"
