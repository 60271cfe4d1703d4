#!/usr/bin/env bash
# The windows at the scale the screen allows, on real screens: 2x at first start on a
# 1920x1080 screen, Ctrl+Minus and Ctrl+Plus in both windows, the choice kept for the next
# start; and on a 640x400 screen, the machine window placed with its top row on the screen.
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/support/display.sh"
trap 'kill $velmora_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
velmora_pid="" xvfb_pid=""
export HOME="$work/home" SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME
mkdir -p "$HOME"
cd "$work"

geometry() {  # window id -> "X Y W H"
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                           /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
size_of() { geometry "$1" | awk '{ print $3 "x" $4 }'; }
size_is() { [ "$(size_of "$1")" = "$2" ]; }
# Ctrl and a key to a window, then its size once it has taken the step (or after a while).
ctrl() {  # window key size
  xdotool windowfocus "$1" 2>/dev/null || true
  xdotool key --delay 60 "ctrl+$2"
  wait_until 10 size_is "$1" "$3" || true
}
quit() {
  answer_box Escape y
  wait_for_exit "$velmora_pid" 10 || fail "the program did not end"
}

echo "- first start on a 1920x1080 screen: 2x"
start_display 1920x1080x24
"$program" >"$work/first.log" 2>&1 &
velmora_pid=$!
menu=$(wait_for_window "Version 1.0" "$work/first.log")
wait_for_focus "Version 1.0" "$work/first.log" >/dev/null
wait_until 10 size_is "$menu" 986x608 || fail "the menu is $(size_of "$menu") at first start, not 2x"
shot menu_2x
ctrl "$menu" minus 493x304
[ "$(size_of "$menu")" = 493x304 ] || fail "Ctrl+Minus left the menu at $(size_of "$menu")"
ctrl "$menu" plus 986x608
[ "$(size_of "$menu")" = 986x608 ] || fail "Ctrl+Plus left the menu at $(size_of "$menu")"
xdotool type --delay 80 "Kai"
key Return
key space
machine=$(wait_for_window "Ver 1.0" "$work/first.log")
wait_for_focus "Ver 1.0" "$work/first.log" >/dev/null
wait_until 10 size_is "$machine" 968x904 || fail "the machine is $(size_of "$machine"), not 2x"
play_game "$machine"
shot machine_2x
ctrl "$machine" minus 484x452
[ "$(size_of "$machine")" = 484x452 ] || fail "Ctrl+Minus left the machine at $(size_of "$machine")"
end_period
quit
[ "$(settings_value "$HOME/.local/share/velmora/Velmora.ini" Display Scale)" = 1 ] || fail "the scale was not kept"

echo "- the next start keeps the player's choice"
"$program" >"$work/second.log" 2>&1 &
velmora_pid=$!
menu=$(wait_for_window "Version 1.0" "$work/second.log")
wait_for_focus "Version 1.0" "$work/second.log" >/dev/null
wait_until 10 size_is "$menu" 493x304 || fail "the kept scale was not used: $(size_of "$menu")"
quit
kill "$xvfb_pid"

echo "- a 640x400 screen: the machine's top row on it"
start_display 640x400x24
rm "$HOME/.local/share/velmora/Velmora.ini"
"$program" >"$work/third.log" 2>&1 &
velmora_pid=$!
menu=$(wait_for_window "Version 1.0" "$work/third.log")
wait_for_focus "Version 1.0" "$work/third.log" >/dev/null
xdotool type --delay 80 "Ren"
key Return
key space
machine=$(wait_for_window "Ver 1.0" "$work/third.log")
wait_for_focus "Ver 1.0" "$work/third.log" >/dev/null
top_row_on_screen() {
  read -r x y w h <<<"$(geometry "$machine")"
  [ "$w" = 484 ] && [ "$y" -eq 0 ] && [ "$x" -ge 0 ] && [ $((x + w)) -le 640 ]
}
wait_until 10 top_row_on_screen ||
  fail "the machine window is at $x,$y ($w x $h) on a 640x400 screen"
shot machine_small_screen
end_period
quit
echo "e2e ok: screenshots in $work"
