#!/usr/bin/env bash
# The data panel folded and unfolded while games are played, at 1x, 2x and 3x, on a real X
# server whose shared-memory images (MIT-SHM) refuse any update past a window's edge; then a
# period that ends folded, and the next one, which starts folded from the saved option.
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/support/display.sh"
trap 'kill $velmora_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
velmora_pid="" xvfb_pid=""
export HOME="$work/home" SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME
records="$HOME/.local/share/velmora/Velmora.ini"
mkdir -p "${records%/*}"
printf '[Display]\r\nScale=1\r\n' >"$records"
cd "$work"

width_of() { xwininfo -id "$1" | awk '/Width:/ { print $NF }'; }
width_is() { [ "$(width_of "$machine")" = "$1" ]; }
alive() { kill -0 "$velmora_pid" 2>/dev/null || { cat "$work/velmora.log" >&2; fail "the program ended: $*"; }; }
game() { play_game "$machine"; }

start_display 3840x2160x24
[[ $(xdpyinfo -queryExtensions) == *MIT-SHM* ]] || fail "the X server has no MIT-SHM"
"$program" >"$work/velmora.log" 2>&1 &
velmora_pid=$!
wait_for_window "Version 1.0" "$work/velmora.log" >/dev/null
wait_for_focus "Version 1.0" "$work/velmora.log" >/dev/null
xdotool type --delay 80 "Fold"
key Return
key space
machine=$(wait_for_window "Ver 1.0" "$work/velmora.log")
wait_for_focus "Ver 1.0" "$work/velmora.log" >/dev/null

for scale in 1 2 3; do
  echo "- ${scale}x"
  wait_until 10 width_is $((484 * scale)) || fail "the machine is $(width_of "$machine") wide at ${scale}x"
  key v
  wait_until 10 width_is $((321 * scale)) || fail "folded, the machine is $(width_of "$machine") wide"
  game
  alive "a game with the panel folded at ${scale}x"
  key a; sleep 3; key a   # auto play through the folded panel's counters and graph
  alive "auto play with the panel folded at ${scale}x"
  shot "folded_${scale}x"
  key v
  wait_until 10 width_is $((484 * scale)) || fail "unfolded, the machine is $(width_of "$machine") wide"
  game  # by hand: a new one, or the one auto play left spinning
  alive "a game after unfolding at ${scale}x"
  shot "unfolded_${scale}x"
  if [ "$scale" -lt 3 ]; then
    xdotool key --delay 60 ctrl+plus
  fi
done

echo "- a period that ends folded; the next starts folded"
key v
wait_until 10 width_is $((321 * 3)) || fail "folded, the machine is $(width_of "$machine") wide"
end_period "$records"
alive "the return to the menu"
[ "$(settings_value "$records" Member1 Window)" = 0 ] || fail "the folded panel was not kept"
key space
machine=$(wait_for_window "Ver 1.0" "$work/velmora.log")
wait_for_focus "Ver 1.0" "$work/velmora.log" >/dev/null
[ "$(width_of "$machine")" = $((321 * 3)) ] || fail "the period did not start folded: $(width_of "$machine") wide"
game
alive "a game in a period that started folded"
shot started_folded
end_period
answer_box Escape y
wait_for_exit "$velmora_pid" 10 || fail "the program did not end"
[ "$exit_status" = 0 ] || fail "the program ended with status $exit_status"
grep -q "X Error" "$work/velmora.log" && fail "the X server refused a request: $(cat "$work/velmora.log")"
echo "e2e ok: screenshots in $work"
