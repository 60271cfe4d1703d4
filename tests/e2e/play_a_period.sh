#!/usr/bin/env bash
# A player's first visit, on a real window under a virtual display: the menu appears,
# a name is registered, a play period starts, a few games are played with the keyboard,
# ESC returns to the menu, ESC ends the program, and the record is in the settings file in
# the user's data folder.
# Screenshots are left in the work folder for a person to look at.
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/support/display.sh"
trap 'kill $velmora_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
velmora_pid="" xvfb_pid=""

# A fresh home: the records land in its data folder. The program is started from an
# unrelated folder and finds its sounds and help page from its own place.
export HOME="$work/home"
unset XDG_DATA_HOME
mkdir -p "$HOME"

start_display
export SDL_AUDIODRIVER=dummy

cd "$work"
"$program" >"$work/velmora.log" 2>&1 &
velmora_pid=$!

menu=$(wait_for_window "Version 1.0" "$work/velmora.log")
wait_for_focus "Version 1.0" "$work/velmora.log" >/dev/null
shot menu
xdotool windowactivate --sync "$menu" 2>/dev/null || xdotool windowfocus "$menu"
xdotool type --delay 80 "Taro"
key Return
shot registered
key space
machine=$(wait_for_window "Ver 1.0" "$work/velmora.log")
wait_for_focus "Ver 1.0" "$work/velmora.log" >/dev/null
shot machine
for _ in 1 2 3; do play_game "$machine"; done
shot played
key a            # auto play on: the machine plays by itself for a while
sleep 4
shot auto_play
key a            # and off again; a game by hand: a new one, or the one auto play left spinning
play_game "$machine"
width() { xwininfo -id "$machine" | awk '/Width:/ { print $NF }'; }
width_is() { [ "$(width)" = "$1" ]; }
key v            # the data panel folds away
wait_until 10 width_is 321 || fail "V did not fold the data panel: the machine is $(width) wide"
shot narrow
xdotool keyup v; sleep 0.3
key v
wait_until 10 width_is 484 || fail "V did not unfold the data panel: the machine is $(width) wide"
shot wide
end_period
shot back_at_menu
answer_box Escape y
wait_for_exit "$velmora_pid" 10 || fail "the program did not end"
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status"

ini="$HOME/.local/share/velmora/Velmora.ini"
[ -f "$ini" ] || { cat "$work/velmora.log"; fail "no settings file was written"; }
[ "$(settings_value "$ini" Member1 Name)" = Taro ] || fail "the player's name is not in the settings file"
[ "$(settings_value "$ini" Member1 Round)" = 1 ] || fail "the play period was not counted"
plays=$(settings_value "$ini" Member1 Play)
# Only normal games count as plays: a bonus's games (a single bonus's JAC game, a BIG) do not.
bonuses=$(($(settings_value "$ini" Member1 DataBig) + $(settings_value "$ini" Member1 DataReg) + $(settings_value "$ini" Member1 DataSingle)))
[ "${plays:-0}" -gt 3 ] || { [ "$bonuses" -gt 0 ] && [ "${plays:-0}" -ge 1 ]; } ||
  { settings_text "$ini"; fail "the games were not counted (Play=$plays)"; }

# The screenshots differ where they must: the machine appeared and the games changed it.
diff_pixels() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
[ "$(diff_pixels menu machine)" -gt 10000 ] || fail "the machine window did not appear"
[ "$(diff_pixels machine played)" -gt 1000 ] || fail "playing changed nothing on screen"
[ "$(diff_pixels played auto_play)" -gt 1000 ] || fail "auto play changed nothing on screen"
[ "$(diff_pixels narrow wide)" -gt 10000 ] || fail "V did not fold the data panel"
echo "e2e ok: screenshots in $work"
