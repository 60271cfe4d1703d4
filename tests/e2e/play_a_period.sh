#!/usr/bin/env bash
# A player's first visit, on a real window under a virtual display: the menu appears,
# a name is registered, a play period starts, a few games are played with the keyboard,
# ESC returns to the menu, ESC ends the program, and the record is in the settings file.
# Screenshots are left in the work folder for a person to look at.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'kill $velmora_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT

# A private copy of the program folder, so the settings file lands there.
folder=$(dirname "$program")
cp "$program" "$work/"
cp "$folder"/*.wav "$work/" 2>/dev/null || true
cp -r "$folder/Play" "$work/" 2>/dev/null || true

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

cd "$work"
./velmora >"$work/velmora.log" 2>&1 &
velmora_pid=$!

wait_for_window() {  # name; the sanitizer build on a loaded machine starts slowly
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && xdotool getwindowgeometry "$id" >/dev/null 2>&1 && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "window '$1' did not appear" >&2
  cat "$work/velmora.log" >&2
  return 1
}
shot() { import -window root "$work/$1.png"; }
key() { xdotool key --delay 60 "$@"; sleep 0.3; }

menu=$(wait_for_window "Version 1.0")
sleep 1
shot menu
xdotool windowactivate --sync "$menu" 2>/dev/null || xdotool windowfocus "$menu"
xdotool type --delay 80 "Taro"
key Return
shot registered
key space
machine=$(wait_for_window "Ver 1.0")
sleep 1.5
shot machine
for _ in 1 2 3; do
  key space
  sleep 1.2
  key b; sleep 0.6; key n; sleep 0.6; key m; sleep 1.5
done
shot played
key a            # auto play on: the machine plays by itself
sleep 4
shot auto_play
key a            # and off again
sleep 3
key v            # the data panel folds away
shot narrow
xdotool keyup v; sleep 0.3
key v
sleep 0.5
shot wide
key Escape
sleep 0.5
key y
sleep 2.5
shot back_at_menu
key Escape
sleep 0.5
key y
for _ in $(seq 50); do kill -0 $velmora_pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $velmora_pid 2>/dev/null; then echo "the program did not end" >&2; exit 1; fi

ini="$work/Velmora.ini"
[ -f "$ini" ] || { echo "no settings file was written" >&2; cat "$work/velmora.log"; exit 1; }
text=$(iconv -f CP932 -t UTF-8 "$ini")
grep -q '^Name=Taro' <<<"$text" || { echo "the player's name is not in the settings file" >&2; exit 1; }
grep -q '^Round=1' <<<"$text" || { echo "the play period was not counted" >&2; exit 1; }
plays=$(sed -n 's/^Play=//p' <<<"$text" | head -n 1 | tr -d '\r')
[ "${plays:-0}" -gt 3 ] || { echo "the games were not counted (Play=$plays)" >&2; echo "$text"; exit 1; }

# The screenshots differ where they must: the machine appeared and the games changed it.
diff_pixels() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
[ "$(diff_pixels menu machine)" -gt 10000 ] || { echo "the machine window did not appear" >&2; exit 1; }
[ "$(diff_pixels machine played)" -gt 1000 ] || { echo "playing changed nothing on screen" >&2; exit 1; }
[ "$(diff_pixels played auto_play)" -gt 1000 ] || { echo "auto play changed nothing on screen" >&2; exit 1; }
[ "$(diff_pixels narrow wide)" -gt 10000 ] || { echo "V did not fold the data panel" >&2; exit 1; }
echo "e2e ok: screenshots in $work"
