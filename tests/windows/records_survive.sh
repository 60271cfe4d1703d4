#!/usr/bin/env bash
# The player's records on Windows survive what ends a program badly, as on Linux, under Wine
# on a virtual display with a window manager: `taskkill /F` while the program saves a
# registration, a deletion or an ended period, at moments spread across the save, leaves
# %APPDATA%\Velmora\Velmora.ini whole, the old one or the new one, and the next save goes
# through; a second copy shows its box and ends with status 1, the records untouched; a save
# that fails at the end (the file made read-only) shows its box and ends with status 1.
#   records_survive.sh ZIP [WINE PREFIX TO COPY]
# Screenshots are left in the work folder for a person to look at.
set -euo pipefail
zip=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/support/wine.sh"
trap 'end_prefix; kill $wm_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
velmora_pid="" xvfb_pid="" second_pid=""
make_prefix "${2:-}"
start_desktop
cd "$work"
export SDL_AUDIODRIVER=dummy
unpack "$zip" "$WINEPREFIX/drive_c"
program='C:\Velmora\velmora.exe'
records_windows=$(windows_path "$records")

# Every section's keys, the file read as Shift-JIS (a broken character fails the read).
keys_of() { settings_text "$1" | awk '/^\[/ { section = $0 } /=/ { print section substr($0, 1, index($0, "=")) }' | sort; }
# The file as whole as the one before it: every section and key of that one (a save may add
# a player's options), its last line ended.
whole_as() {  # file earlier-copy
  [ -z "$(comm -13 <(keys_of "$1") <(keys_of "$2"))" ] && [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ]
}
temporary_files() { find "$(dirname "$records")" -name 'Velmora.ini.tmp*' | wc -l; }

echo "- a first player, saved in order"
start_velmora first "$program"
xdotool type --delay 80 "Aki"
key Return
start_period
play_game "$machine"
# How long the end of a period takes from the key to the save: the rounds below allow for it.
stamp=$(file_stamp "$records")
xdotool key Escape
wait_until 30 focus_moved_from "$machine" || fail "Escape opened no box"
asked=$EPOCHREALTIME
xdotool key y
until file_changed "$records" "$stamp"; do sleep 0.01; done
period_save_takes=$(seconds "$EPOCHREALTIME - $asked")
echo "  the ended period was saved $period_save_takes s after the key"
wait_for_focus "Version 1.0" >/dev/null || fail "the menu did not come back"
answer_box Escape y
wait_for_exit "$velmora_pid" 30 || fail "the program did not end"
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status"
records_as_played "$records" Member1 1 1

echo "- taskkill /F while a registration, a deletion or an ended period is saved"
# Each round gets the program to the key that saves, starts taskkill, and presses the key about
# when taskkill kills less the time from the key to the save (taskkill kills as it ends, and
# how long it takes varies with the machine's load, so it is timed afresh each round): from
# 0.2 s before that moment to 0.2 s after it, a little later each round, so the kills fall
# after the save, during it or before it.
taskkill_takes() {  # seconds from its start to its end, without a process to kill
  local start=$EPOCHREALTIME
  wine taskkill /F /IM absent.exe >/dev/null 2>&1 || true
  seconds "$EPOCHREALTIME - $start"
}
start_killer() {  # sets killer
  wine taskkill /F /IM velmora.exe >"$work/taskkill$round.log" 2>&1 &
  killer=$!
}
outcomes=""
for round in 0 1 2 3 4 5 6 7 8; do
  start_velmora "kill$round" "$program"
  cp "$records" "$work/before.ini"
  rounds_before=$(settings_value "$records" Member1 Round)
  save_takes=0
  if [ $((round % 3)) = 2 ]; then
    action="an ended period"
    save_takes=$period_save_takes
    start_period
    play_game "$machine"
    before=$(focused)
    xdotool key Escape
    wait_until 30 focus_moved_from "$before" || fail "Escape opened no box"
    trigger=y
  elif [ "$(settings_value "$records" Member2 Set)" = 1 ]; then
    action="a deletion"
    key Down
    before=$(focused)
    xdotool key Delete
    wait_until 30 focus_moved_from "$before" || fail "Delete opened no box"
    trigger=y
  else
    action="a registration"
    key Down
    xdotool type --delay 80 "Ren"
    trigger=Return
  fi
  delay=$(seconds "$(taskkill_takes) - $save_takes - 0.2 + 0.05 * $round")
  if [[ $delay == -* ]]; then
    xdotool key "$trigger"
    sleep "${delay#-}"
    start_killer
  else
    start_killer
    sleep "$delay"
    xdotool key "$trigger"
  fi
  wait_for_exit "$velmora_pid" 30 || fail "taskkill did not end the program"
  wait "$killer" || fail "round $round: taskkill failed: $(cat "$work/taskkill$round.log")"
  whole_as "$records" "$work/before.ini" || {
    diff <(settings_text "$work/before.ini") <(settings_text "$records") >&2
    fail "round $round: the records are not whole"
  }
  if cmp -s "$records" "$work/before.ini"; then
    outcome=old
  else
    outcome=new
    case $action in
      "an ended period") [ "$(settings_value "$records" Member1 Round)" = $((rounds_before + 1)) ] ;;
      "a deletion") [ "$(settings_value "$records" Member2 Set)" = 0 ] ;;
      *) [ "$(settings_value "$records" Member2 Name)" = Ren ] && [ "$(settings_value "$records" Member2 Set)" = 1 ] ;;
    esac || { settings_text "$records" >&2; fail "round $round: the records changed, but not by $action"; }
  fi
  outcomes+=" $outcome"
  echo "  round $round, $action, key $delay s after taskkill: the $outcome records, $(temporary_files) temporary files beside them"
done

echo "- the next save goes through, and clears what the kills left"
start_velmora after "$program"
rounds_before=$(settings_value "$records" Member1 Round)
start_period
play_game "$machine"
end_period "$records"
[ "$(settings_value "$records" Member1 Round)" = $((rounds_before + 1)) ] || fail "the period after the kills was not saved"
[ "$(temporary_files)" = 0 ] || fail "temporary files of the killed saves are left: $(ls "$(dirname "$records")")"

echo "- a second copy shows its box, ends with status 1 and leaves the records alone"
kept=$(md5sum <"$records")
first_pid=$velmora_pid
start_windows_program second "$program"
second_pid=$velmora_pid
box=$(wait_for_box "$work/second.log")
wait_until 30 focus_is "$box" || fail "the second copy's box did not take the focus"
shot second_copy
key Return
wait_for_exit "$second_pid" 30 || fail "the second copy did not end"
[ "$exit_status" -eq 1 ] || fail "second copy: exit status $exit_status, not 1"
grep -q "already running" "$work/second.log" || fail "the second copy did not say why it ended"
[ "$(md5sum <"$records")" = "$kept" ] || fail "the second copy changed the records"
kill -0 "$first_pid" || fail "the first copy ended too"
xdotool windowactivate --sync "$menu" 2>/dev/null || true
wait_until 30 focus_is "$menu" || fail "the first copy's menu did not take the focus back"
answer_box Escape y
wait_for_exit "$first_pid" 30 || fail "the first copy did not end"
[ "$exit_status" -eq 0 ] || fail "the first copy ended with status $exit_status"

echo "- a save that fails at the end (the file read-only) shows its box and ends with status 1"
wine attrib +r "$records_windows" >/dev/null
kept=$(md5sum <"$records")
start_velmora read_only "$program"
answer_box Escape y
box=$(wait_for_box "$work/read_only.log")
wait_until 30 focus_is "$box" || fail "the failed save's box did not take the focus"
shot save_failed
kill -0 "$velmora_pid" || fail "the program ended without waiting for the error to be read"
key Return
wait_for_exit "$velmora_pid" 30 || fail "the program did not end after the error box"
[ "$exit_status" -eq 1 ] || fail "failed save: exit status $exit_status, not 1"
[ "$(md5sum <"$records")" = "$kept" ] || fail "the read-only records were changed"
echo "e2e ok ($outcomes ): screenshots in $work"
