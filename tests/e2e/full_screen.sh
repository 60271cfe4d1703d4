#!/usr/bin/env bash
# The machine full screen under a real window manager (openbox): F11 covers the display, the
# picture at the largest whole scale centred on black, the data window beside it where the
# display has room and above it, a box above it; Alt+Enter brings the machine back where it
# was. On 1920x1080 at 2x the data window has no room beside the picture: hidden until the return.
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/support/display.sh"
trap 'kill $velmora_pid $wm_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
velmora_pid="" wm_pid="" xvfb_pid=""
export HOME="$work/home" SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME
mkdir -p "$HOME"
cd "$work"

start_period() {  # screen size; sets menu, machine and data
  rm -rf "$HOME"
  mkdir -p "$HOME"
  start_with_wm "$1"x24
  "$program" >"$work/$1.log" 2>&1 &
  velmora_pid=$!
  menu=$(wait_for_window "Version 1.0" "$work/$1.log")
  wait_for_focus "Version 1.0" "$work/$1.log" >/dev/null
  xdotool type --delay 80 "Ren"
  key Return
  xdotool windowactivate --sync "$menu" 2>/dev/null || true
  key space
  machine=$(wait_for_window "Ver 1.0\$")
  wait_until 30 mapped "$machine" || fail "the machine window did not show"
  key d
  wait_until 10 data_window >/dev/null || fail "the data window did not open"
  data=$(data_window)
}
end_program() {
  answer_box Escape y
  wait_until 30 mapped_not "$machine" || fail "the machine window stayed after the period ended"
  xdotool windowactivate --sync "$menu" 2>/dev/null || true
  answer_box Escape y
  wait_for_exit "$velmora_pid" 15 || fail "the program did not end"
  kill "$wm_pid" "$xvfb_pid"
}

echo "- 1280x720 at 1x: the picture at 1x in the middle, the data window beside it"
start_period 1280x720
windowed=$(rect "$machine")
key F11
wait_until 10 is_rect "$machine" "0 0 1280 720" || fail "F11 left the machine at $(rect "$machine")"
# 484x452 at 1x, centred: from (398, 134).
wait_until 10 beside "398 134 484 452" "$data" || fail "the data window is at $(rect "$data")"
echo "  machine $(rect "$machine"), data $(rect "$data")"
[ "$(pixel 5 5)" = "0,0,0" ] && [ "$(pixel 390 360)" = "0,0,0" ] || fail "no black around the picture"
[ "$(pixel 640 360)" != "0,0,0" ] || fail "no picture in the middle"
seen "$data" || fail "the data window is not seen above the machine"
shot full_screen_1x
# A box shows above the full-screen machine; the face colour at its inside bottom-left corner.
before=$(focused)
xdotool key Escape
wait_until 60 focus_moved_from "$before" || fail "Escape opened no box"
box=$(focused)
box_seen() {
  read -r bx by _ bh <<<"$(rect "$box")"
  [ "$(pixel $((bx + 3)) $((by + bh - 3)))" = "236,236,236" ]
}
wait_until 10 box_seen || fail "the box is not seen above the machine"
shot full_screen_box
xdotool key n
wait_until 10 mapped_not "$box" || fail "the box stayed"
xdotool key --delay 60 alt+Return
wait_until 10 is_rect "$machine" "$windowed" || fail "Alt+Enter left the machine at $(rect "$machine"), not $windowed"
wait_until 10 beside "$windowed" "$data" || fail "the data window did not come back beside the machine: $(rect "$data")"
end_program

echo "- 1920x1080 at 2x: no room beside the picture, the data window waits for the return"
start_period 1920x1080
windowed=$(rect "$machine") data_at=$(rect "$data")
key F11
wait_until 10 is_rect "$machine" "0 0 1920 1080" || fail "F11 left the machine at $(rect "$machine")"
wait_until 10 mapped_not "$data" || fail "the data window stayed over the picture: $(rect "$data")"
# 968x904 centred: from (476, 88).
[ "$(pixel 470 540)" = "0,0,0" ] && [ "$(pixel 480 540)" != "0,0,0" ] || fail "the picture is not at 2x in the middle"
shot full_screen_2x
key F11
wait_until 10 is_rect "$machine" "$windowed" || fail "F11 left the machine at $(rect "$machine"), not $windowed"
wait_until 10 mapped "$data" || fail "the data window did not come back"
[ "$(rect "$data")" = "$data_at" ] || fail "the data window came back at $(rect "$data"), not $data_at"
end_program
echo "e2e ok: screenshots in $work"
