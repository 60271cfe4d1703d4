#!/usr/bin/env bash
# F1 as a player meets it on a desktop without a browser: a box says where the help page is,
# and the opener's complaints stay out of the program's output; with a browser, the desktop's
# opener is handed the page. The program runs from a folder with long Japanese names, so the
# box takes the path over several lines (broken after its separators: the screenshot shows it).
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/support/display.sh"
trap 'kill $velmora_pid $wm_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
velmora_pid="" xvfb_pid="" wm_pid=""
export HOME="$work/home" SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME
cd "$work"

# The program with its sounds and help page, as a player may have put it.
folder="$work/ゲーム置き場/北の海の海賊パチスロ「ベルモラ」/velmora"
mkdir -p "$folder"
cp -r "$(dirname "$program")/." "$folder/"

stand_in_opener
start_with_wm 1280x720x24
"$folder/velmora" >"$work/velmora.log" 2>&1 &
velmora_pid=$!
wait_for_window "Version 1.0" "$work/velmora.log" >/dev/null
wait_for_focus "Version 1.0" "$work/velmora.log" >/dev/null
xdotool type --delay 80 "Help"
key Return
key space
machine=$(wait_for_window "Ver 1.0" "$work/velmora.log")
wait_for_focus "Ver 1.0" "$work/velmora.log" >/dev/null

echo "- F1 without a browser"
touch "$work/no-browser"
xdotool key F1
box=$(wait_for_box "$work/velmora.log") || fail "F1 without a browser showed no box"
wait_until 30 focus_is "$box" || fail "the box did not take the focus"
shot no_browser
! grep -q "no method available\|www-browser" "$work/velmora.log" || fail "the opener's output reached the program's"
xdotool key Return
wait_until 30 mapped_not "$box" || fail "the box stayed"
rm "$work/no-browser"

echo "- F1 with a browser"
wait_for_focus "Ver 1.0" "$work/velmora.log" >/dev/null
key F1
wait_until 30 opened || fail "F1 opened no help page"
[ "$(cat "$work/opened.txt")" = "file://$folder/Play/play.html" ] || fail "F1 opened $(cat "$work/opened.txt")"

end_period
answer_box Escape y
wait_for_exit "$velmora_pid" 30 || fail "the program did not end"
[ "$exit_status" -eq 0 ] || { cat "$work/velmora.log" >&2; fail "the program ended with status $exit_status"; }
echo "e2e ok: screenshots in $work"
