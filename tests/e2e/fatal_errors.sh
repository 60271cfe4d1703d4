#!/usr/bin/env bash
# Start-up failures a player can meet are seen and end the program with a failure: one line
# on stderr, a box where there is a display to show it on (drawn with a stand-in font, or by
# the window system itself, when our fonts are missing), and a non-zero exit status. Never
# an invisible run, never an abort.
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/support/display.sh"
trap 'kill $velmora_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
velmora_pid="" xvfb_pid=""
export SDL_AUDIODRIVER=dummy
cd "$work"

# Runs the program with an environment change and waits for it to end by itself.
run_alone() {  # name env...
  local name=$1
  shift
  env "$@" "$program" >"$work/$name.out" 2>"$work/$name.err" &
  velmora_pid=$!
  wait_for_exit "$velmora_pid" 30 || fail "$name: the program kept running"
}
colours() { convert "$work/$1.png" -format %k info:; }
# A screenshot, taken again until a box is drawn on it (or the time is up).
shows_a_box() { shot "$1"; [ "$(colours "$1")" -gt 2 ]; }
one_clear_line() {  # name pattern
  [ "$(wc -l <"$work/$1.err")" -eq 1 ] || { cat "$work/$1.err" >&2; fail "$1: not one line on stderr"; }
  grep -q "$2" "$work/$1.err" || { cat "$work/$1.err" >&2; fail "$1: stderr does not say '$2'"; }
}

echo "- no display"
run_alone no_display -u DISPLAY -u WAYLAND_DISPLAY
[ "$exit_status" -eq 1 ] || fail "no display: exit status $exit_status"
one_clear_line no_display "no display"

echo "- a display that is not there"
run_alone wrong_display -u WAYLAND_DISPLAY DISPLAY=:4095
[ "$exit_status" -eq 1 ] || fail "wrong display: exit status $exit_status"
one_clear_line wrong_display "DISPLAY=:4095"

start_display

# Fontconfig with the given font folder only (none: no font at all).
fonts_only() {  # folder|none
  local conf
  conf="$work/fonts-$(basename "$1").conf"
  {
    echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
    [ "$1" = none ] || echo "<dir>$1</dir><include ignore_missing=\"yes\">/etc/fonts/conf.d</include>"
    echo "<cachedir>$work/fontcache</cachedir></fontconfig>"
  } >"$conf"
  echo "$conf"
}

echo "- our Japanese fonts missing: our box with a stand-in font"
FONTCONFIG_FILE=$(fonts_only /usr/share/fonts/truetype/dejavu) "$program" >"$work/no_ipa.out" 2>"$work/no_ipa.err" &
velmora_pid=$!
box=$(wait_for_box "$work/no_ipa.err")
wait_until 10 shows_a_box no_ipa_font || true  # checked with the other box below
xdotool windowfocus "$box" 2>/dev/null || true
key Return
wait_for_exit "$velmora_pid" 10 || fail "no IPA font: the program did not end after its box"
[ "$exit_status" -eq 1 ] || fail "no IPA font: exit status $exit_status"
one_clear_line no_ipa "fonts-ipafont-gothic"

echo "- no font at all: the window system's own box"
FONTCONFIG_FILE=$(fonts_only none) "$program" >"$work/no_font.out" 2>"$work/no_font.err" &
velmora_pid=$!
wait_for_listed_window "ベルモラ" "$work/no_font.err"
wait_until 10 shows_a_box no_font_at_all || true
kill -TERM "$velmora_pid"  # the plain box is not ours to answer from here; a signal still ends it
wait_for_exit "$velmora_pid" 10 || fail "no font: the program did not end on SIGTERM"
[ "$exit_status" -ne 0 ] || fail "no font: exit status 0"
one_clear_line no_font "fonts-ipafont-gothic"

# The boxes are there to be read: the screen is more than the bare black root.
for picture in no_ipa_font no_font_at_all; do
  [ "$(colours "$picture")" -gt 2 ] || fail "$picture: no box on the screen"
done
echo "e2e ok: screenshots in $work"
