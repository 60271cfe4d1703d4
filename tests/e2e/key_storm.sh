#!/usr/bin/env bash
# Keys faster than windows map, and keys meant for a window that has just hidden, under a real
# window manager (openbox): Space on the menu followed by Down held, storms of D in auto play
# (the data window opened and closed faster than the manager frames it), D pressed while the
# program stands still, and a storm of every machine key. The program goes on through all of
# it, the data window still opens and closes on D, and the period's coins and totals land in
# the record of the player it was started for, the other players' records untouched.
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/support/display.sh"
trap 'kill -CONT $velmora_pid 2>/dev/null || true; kill $velmora_pid $wm_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
velmora_pid="" wm_pid="" xvfb_pid=""
export HOME="$work/home" SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME
records="$HOME/.local/share/velmora/Velmora.ini"
mkdir -p "$(dirname "$records")"
cd "$work"
printf '[Member1]\r\nName=TARO\r\nCoin=777\r\nSet=1\r\n[Member2]\r\nName=JIRO\r\nCoin=300\r\nSet=1\r\n[Member3]\r\nName=SABU\r\nCoin=500\r\nSet=1\r\n' >"$records"

start_with_wm 1920x1080x24
"$program" >"$work/velmora.log" 2>&1 &
velmora_pid=$!
menu=$(wait_for_window "Version 1.0" "$work/velmora.log")
wait_for_focus "Version 1.0" "$work/velmora.log" >/dev/null

alive() {  # what was just done
  kill -0 "$velmora_pid" 2>/dev/null && return 0
  wait "$velmora_pid" || true
  cat "$work/velmora.log" >&2
  fail "the program ended after $1"
}
data_shown() {
  local id
  for id in $(xdotool search --onlyvisible --class Velmora 2>/dev/null); do
    [ "$id" = "$menu" ] || [ "$id" = "$machine" ] || return 0
  done
  return 1
}
data_hidden() { ! data_shown; }
repeated() { local i; for i in $(seq "$2"); do printf '%s ' "$1"; done; }

echo "- Space on the menu, then Down held for 1.4 s"
xdotool key space
xdotool key --delay 2 $(repeated Down 700)
machine=$(wait_for_window "Ver 1.0\$" "$work/velmora.log")
wait_until 30 mapped "$machine" || fail "the machine window did not show"
alive "Space and the Downs"

xdotool windowactivate --sync "$machine" 2>/dev/null || true
key a
echo "- storms of D in auto play"
for round in 1 2 3 4 5; do
  xdotool key --delay 2 d d d d
  sleep 0.3
  alive "four quick D (round $round)"
done
xdotool key --delay 2 $(repeated d 30)
sleep 0.5
alive "thirty quick D"

echo "- D while the program stands still"
kill -STOP "$velmora_pid"
for _ in 1 2 3 4; do xdotool key d; sleep 0.1; done
kill -CONT "$velmora_pid"
sleep 1
alive "four D while stopped"

echo "- a storm of the machine's keys"
RANDOM=28  # the same storm every run
storm=()
for i in $(seq 1500); do
  case $((RANDOM % 8)) in
    0) storm+=(d) ;; 1) storm+=(v) ;; 2) storm+=(a) ;; 3) storm+=(s) ;;
    4) storm+=(b) ;; 5) storm+=(n) ;; 6) storm+=(m) ;; *) storm+=(space) ;;
  esac
done
xdotool key --delay 2 "${storm[@]}"
sleep 1
alive "the storm of keys"

echo "- D still opens and closes the data window"
xdotool windowactivate --sync "$machine" 2>/dev/null || true
sleep 0.3
for _ in 1 2; do
  if data_shown; then
    key d
    wait_until 10 data_hidden || fail "D did not close the data window"
  else
    key d
    wait_until 10 data_shown || fail "D did not open the data window"
  fi
done
alive "D one at a time"
errors=$(grep -c "the window system refused a request" "$work/velmora.log" || true)
echo "  the window system's errors told: $errors"

echo "- the period is the first player's"
xdotool windowactivate --sync "$machine" 2>/dev/null || true
before=$(file_stamp "$records")
answer_box Escape y
wait_until 30 file_changed "$records" "$before" || fail "the ended period was not saved"
wait_until 30 mapped_not "$machine" || fail "the machine window stayed after the period ended"
xdotool windowactivate --sync "$menu" 2>/dev/null || true
wait_until 30 focus_is "$menu" || fail "the menu did not take the focus"
[ "$(settings_value "$records" Member1 Round)" = 1 ] || fail "the first player's period was not counted: $(settings_text "$records")"
play=$(settings_value "$records" Member1 Play)
[ "$play" -ge 1 ] || fail "the first player played no game"
[ "$(settings_value "$records" Member1 DataGames)" = "$play" ] || fail "the totals are not the first player's: $(settings_text "$records")"
for slot in 2 3; do
  round=$(settings_value "$records" "Member$slot" Round)
  [ "${round:-0}" = 0 ] || fail "slot $slot was given the period: $(settings_text "$records")"
done
[ "$(settings_value "$records" Member2 Coin)" = 300 ] || fail "slot 2's coins changed: $(settings_text "$records")"
[ "$(settings_value "$records" Member3 Coin)" = 500 ] || fail "slot 3's coins changed: $(settings_text "$records")"
answer_box Escape y
wait_for_exit "$velmora_pid" 15 || fail "the program did not end"
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status"
echo "e2e ok"
