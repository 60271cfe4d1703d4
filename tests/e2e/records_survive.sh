#!/usr/bin/env bash
# The player's records survive what ends a program badly: every ended period, registration
# and deletion is on disk at once; a closed terminal (SIGHUP) ends the program in order; a
# lost X connection costs at most the period in play; a second copy on the same records is
# turned away without touching them, whichever name of the file it comes by, before and after
# the first copy's saves; a save that fails at the end, or after an end signal in play, is
# shown and gives exit status 1; a copy that can take no lock says so and plays on. The
# settings file here is a link into another folder, and a killed run's temporary file waits
# beside it.
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/support/display.sh"
trap 'kill $velmora_pid $second_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
velmora_pid="" second_pid="" xvfb_pid="" machine=""

export HOME="$work/home" XDG_DATA_HOME="$work/data"
records="$XDG_DATA_HOME/velmora"
mkdir -p "$HOME" "$records/kept"
ln -s kept/mine.ini "$records/Velmora.ini"
ini="$records/kept/mine.ini"
echo "half a save" >"$records/kept/mine.ini.tmp3"
export SDL_AUDIODRIVER=dummy
cd "$work"

start_program() {  # log name
  "$program" >"$work/$1.log" 2>&1 &
  velmora_pid=$!
  wait_for_window "Version 1.0" "$work/$1.log" >/dev/null
  wait_for_focus "Version 1.0" "$work/$1.log" >/dev/null
}
play_games() {  # count
  for _ in $(seq "$1"); do play_game "$machine"; done
}
start_period() {  # sets machine
  key space
  machine=$(wait_for_window "Ver 1.0")
  wait_for_focus "Ver 1.0" >/dev/null
}

echo "- an ended period is on disk while the program runs; SIGHUP ends it in order"
start_display
start_program first
[ ! -e "$records/kept/mine.ini.tmp3" ] || fail "the temporary file of a killed run was not cleared at start"
xdotool type --delay 80 "Hana"
key Return
start_period
play_games 2
end_period "$ini"
[ "$(settings_value "$ini" Member1 Round)" = 1 ] || fail "the ended period is not on disk while the program runs"
[ -L "$records/Velmora.ini" ] || fail "the settings file link was replaced by a file"
start_period
play_games 1
kill -HUP "$velmora_pid"
wait_for_exit "$velmora_pid" 15 || fail "SIGHUP did not end the program"
[ "$exit_status" -eq 0 ] || fail "SIGHUP: exit status $exit_status"
[ "$(settings_value "$ini" Member1 Round)" = 2 ] || fail "SIGHUP lost the period in play"
plays_after_two=$(settings_value "$ini" Member1 Play)

echo "- a registration and a deletion are on disk at once: a kill right after loses neither"
registered() { [ "$(settings_value "$ini" Member2 Name)" = Ren ] && [ "$(settings_value "$ini" Member2 Set)" = 1 ]; }
deleted() { [ "$(settings_value "$ini" Member2 Set)" = 0 ]; }
start_program registered
key Down
xdotool type --delay 80 "Ren"
key Return
wait_until 30 registered || fail "the registration was not saved while the program runs"
kill -KILL "$velmora_pid"; wait_for_exit "$velmora_pid" 5 || true
registered || fail "the registration was lost to a kill"
start_program deleted
key Down; answer_box Delete y
wait_until 30 deleted || fail "the deletion was not saved while the program runs"
kill -KILL "$velmora_pid"; wait_for_exit "$velmora_pid" 5 || true
deleted || fail "the deleted player came back after a kill"
[ "$(settings_value "$ini" Member1 Round)" = 2 ] || fail "the kills cost an ended period"

echo "- a lost X connection costs at most the period in play"
start_program third
start_period
play_games 1
kill "$xvfb_pid"
wait_for_exit "$velmora_pid" 15 || fail "the program outlived its display"
[ "$exit_status" -eq 1 ] || fail "lost display: exit status $exit_status, not 1"
[ "$(settings_value "$ini" Member1 Round)" = 2 ] && [ "$(settings_value "$ini" Member1 Play)" = "$plays_after_two" ] ||
  fail "the lost display cost more than the period in play"
[ -L "$records/Velmora.ini" ] || fail "the settings file link was replaced by a file"

# A second copy started while the first runs (in the environment given) shows its box, ends
# with status 1 after it, and leaves the records alone.
second_copy_turned_away() {  # name env...
  local name=$1 before box
  shift
  before=$(md5sum <"$ini")
  env "$@" "$program" >"$work/$name.log" 2>&1 &
  second_pid=$!
  box=$(wait_for_box "$work/$name.log")
  wait_until 30 focus_is "$box" || fail "$name: the second copy's box did not take the focus"
  shot "$name"
  key Return
  wait_for_exit "$second_pid" 10 || fail "$name: the second copy did not end"
  [ "$exit_status" -eq 1 ] || fail "$name: exit status $exit_status, not 1"
  grep -q "already running" "$work/$name.log" || fail "$name: the second copy did not say why it ended"
  [ "$(md5sum <"$ini")" = "$before" ] || fail "$name: the second copy changed the records"
  kill -0 "$velmora_pid" || fail "$name: the first copy ended too"
}

echo "- a second copy on the same records is turned away and touches nothing, by any name of the file"
start_display
start_program fourth
# The records by another name: a hard link in another user data folder.
mkdir -p "$work/other/velmora"
ln "$ini" "$work/other/velmora/Velmora.ini"
second_copy_turned_away second_copy
second_copy_turned_away hard_link XDG_DATA_HOME="$work/other"
# A save renames a new file into place; the link keeps the file the first copy started with.
menu=$(wait_for_window "Version 1.0")
xdotool windowfocus "$menu"
wait_until 30 focus_is "$menu" || fail "the first copy's menu did not take the focus back"
stamp=$(file_stamp "$ini")
key Down Down
xdotool type --delay 80 "Sora"
key Return
wait_until 30 file_changed "$ini" "$stamp" || fail "the registration was not saved"
[ "$(stat -c %i "$ini")" != "$(stat -c %i "$work/other/velmora/Velmora.ini")" ] || fail "the save did not make a new file"
second_copy_turned_away hard_link_after_a_save XDG_DATA_HOME="$work/other"
second_copy_turned_away same_name_after_a_save
kill -TERM "$velmora_pid"
wait_for_exit "$velmora_pid" 15 || fail "SIGTERM did not end the program"
[ "$exit_status" -eq 0 ] || fail "SIGTERM: exit status $exit_status"

echo "- a save that fails at the end is shown and ends with status 1"
rm "$records/Velmora.ini"
mkdir "$records/Velmora.ini"  # nothing can be saved where a folder stands
start_program fifth
answer_box Escape y
box=$(wait_for_box "$work/fifth.log")
wait_until 30 focus_is "$box" || fail "the failed save's box did not take the focus"
shot save_failed
kill -0 "$velmora_pid" || fail "the program ended without waiting for the error to be read"
key Return
wait_for_exit "$velmora_pid" 10 || fail "the program did not end after the error box"
[ "$exit_status" -eq 1 ] || fail "failed save: exit status $exit_status, not 1"

echo "- an end signal in play whose save fails: the box, then the end with status 1"
rmdir "$records/Velmora.ini"
ln -s kept/mine.ini "$records/Velmora.ini"
start_program sixth
start_period
play_games 1
rm "$records/Velmora.ini"
mkdir "$records/Velmora.ini"
kill -TERM "$velmora_pid"
box=$(wait_for_box "$work/sixth.log")
wait_until 30 focus_is "$box" || fail "the failed save's box did not take the focus"
shot signal_save_failed
kill -0 "$velmora_pid" || fail "the program ended without waiting for the error to be read"
key Return
wait_for_exit "$velmora_pid" 10 || fail "the program did not end after the error box"
[ "$exit_status" -eq 1 ] || fail "failed save after SIGTERM: exit status $exit_status, not 1"

echo "- no lock can be taken (no lock file can be made, no records yet): a box says so, then the menu"
export XDG_DATA_HOME="$work/unlockable"
mkdir -p "$XDG_DATA_HOME/velmora/Velmora.ini.lock"
"$program" >"$work/unguarded.log" 2>&1 &
velmora_pid=$!
box=$(wait_for_box "$work/unguarded.log")
wait_until 30 focus_is "$box" || fail "the box of the missing lock did not take the focus"
shot unguarded
key Return
wait_for_focus "Version 1.0" "$work/unguarded.log" >/dev/null || fail "no menu after the box of the missing lock"
grep -q "cannot make the lock file" "$work/unguarded.log" || fail "the missing lock was not told on stderr"
answer_box Escape y
wait_for_exit "$velmora_pid" 15 || fail "the program did not end"
[ "$exit_status" -eq 0 ] || fail "unguarded: exit status $exit_status"
[ -f "$XDG_DATA_HOME/velmora/Velmora.ini" ] || fail "the unguarded copy did not save its records"

echo "e2e ok: screenshots in $work"
