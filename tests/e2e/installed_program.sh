#!/usr/bin/env bash
# Velmora as a distribution ships it: installed into a staging prefix, started from an
# unrelated folder with a fresh home, it finds its sounds and help page, keeps the records in
# the user's data folder, sounds (SDL's disk driver: the output is not silence) and writes
# nothing under its prefix; the records an older version kept beside the program are taken
# over once; the command line answers; and the Debian package holds what it must and names
# what it needs.
set -euo pipefail
program=$(realpath "$1")
build=$(realpath "$2")
work=$(mktemp -d)
source "$(dirname "$0")/support/display.sh"
trap 'kill $velmora_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
velmora_pid="" xvfb_pid=""

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
installed="$prefix/bin/velmora"
[ -x "$installed" ] || fail "cmake --install put no program in bin/"
for file in share/velmora/big1.wav share/velmora/Play/play.html share/applications/org.velmora.velmora.desktop \
            share/metainfo/org.velmora.velmora.metainfo.xml share/icons/hicolor/256x256/apps/org.velmora.velmora.png \
            share/icons/hicolor/16x16/apps/org.velmora.velmora.png share/man/man6/velmora.6 share/doc/velmora/LICENSE; do
  [ -f "$prefix/$file" ] || fail "the install has no $file"
done
listing() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }

echo "- the command line"
"$installed" --version | grep -qx "velmora [0-9.]*" || fail "--version"
"$installed" --help >"$work/help.txt"
grep -q "XDG_DATA_HOME" "$work/help.txt" && grep -q "SDL_AUDIODRIVER" "$work/help.txt" && grep -q "$prefix/share/velmora/" "$work/help.txt" ||
  { cat "$work/help.txt"; fail "--help does not tell the files and variables"; }
status=0
"$installed" --fast 2>"$work/option.err" || status=$?
[ "$status" -eq 2 ] && [ "$(wc -l <"$work/option.err")" -eq 1 ] || fail "an unknown option: status $status"

echo "- a new player on a fresh home, from an unrelated folder, with sound"
export HOME="$work/home"
unset XDG_DATA_HOME
mkdir -p "$HOME" "$work/elsewhere"
before=$(listing)
start_display
cd "$work/elsewhere"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" "$installed" >"$work/first.log" 2>&1 &
velmora_pid=$!
menu=$(wait_for_window "Version 1.0" "$work/first.log")
wait_for_focus "Version 1.0" "$work/first.log" >/dev/null
xdotool windowfocus "$menu" 2>/dev/null || true
xdotool type --delay 80 "Mio"
key Return
key space
machine=$(wait_for_window "Ver 1.0" "$work/first.log")
wait_for_focus "Ver 1.0" "$work/first.log" >/dev/null
for _ in 1 2 3; do play_game "$machine"; done
shot installed_machine
end_period
answer_box Escape y
wait_for_exit "$velmora_pid" 10 || fail "the installed program did not end"
[ "$exit_status" -eq 0 ] || fail "the installed program ended with status $exit_status"
! grep -q "no sound" "$work/first.log" || { cat "$work/first.log"; fail "the installed program did not find its sounds"; }

ini="$HOME/.local/share/velmora/Velmora.ini"
[ "$(settings_value "$ini" Member1 Name)" = Mio ] && [ "$(settings_value "$ini" Member1 Round)" = 1 ] ||
  fail "the record is not in the user's data folder"
[ "$(stat -c %a "$HOME/.local/share/velmora")" = 700 ] || fail "the records' folder is not private"
[ "$(listing)" = "$before" ] || { diff <(echo "$before") <(listing) >&2; fail "the program wrote under its prefix"; }

# 16-bit samples: the loudest one shows there was sound.
peak=$(od -An -v -t d2 -w2 "$work/sound.raw" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }')
[ "$peak" -gt 1000 ] || fail "the sound output is silent (peak $peak)"

echo "- the records an older version kept beside the program are taken over once"
export XDG_DATA_HOME="$work/data"
printf '[Member2]\r\nName=Old\r\nCoin=500\r\nSet=1\r\n' >"$prefix/bin/Velmora.ini"
before=$(listing)
SDL_AUDIODRIVER=dummy "$installed" >"$work/second.log" 2>&1 &
velmora_pid=$!
wait_for_window "Version 1.0" "$work/second.log" >/dev/null
wait_for_focus "Version 1.0" "$work/second.log" >/dev/null
kill -TERM "$velmora_pid"
wait_for_exit "$velmora_pid" 10 || fail "SIGTERM did not end the program"
[ "$(settings_value "$XDG_DATA_HOME/velmora/Velmora.ini" Member2 Name)" = Old ] || fail "the older records were not taken over"
grep -q "copied to" "$work/second.log" || fail "the take-over was not told"
[ "$(listing)" = "$before" ] || fail "the older records beside the program were changed"

echo "- the Debian package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/package/velmora_*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for file in ./usr/bin/velmora ./usr/share/velmora/chance.wav ./usr/share/velmora/Play/play.html \
            ./usr/share/applications/org.velmora.velmora.desktop ./usr/share/metainfo/org.velmora.velmora.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/org.velmora.velmora.png; do
  grep -qx "$file" <<<"$contents" || fail "the package has no $file"
done
! grep -q "Velmora.ini" <<<"$contents" || fail "the package holds a settings file"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 fonts-ipafont-gothic; do
  grep -q "$package" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
echo "e2e ok: $(basename "$deb"), screenshots in $work"
