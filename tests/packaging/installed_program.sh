#!/usr/bin/env bash
# Velmora as a distribution ships it. The Debian packages (built from the source package by the
# debian_package_builds test into BUILD/package) hold what they must where Debian wants it and
# name what they need. Their program, unpacked into a folder of its own, started from an
# unrelated folder with a fresh home, finds its sounds and help page, keeps the records in the
# user's data folder, sounds (SDL's disk driver: the output is not silence) and writes nothing
# under its prefix; the records an older version kept beside the program are taken over once;
# the command lines answer. `cmake --install` into any prefix lays out the same files.
#   installed_program.sh BUILD
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/../e2e/support/display.sh"
trap 'kill $velmora_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
velmora_pid="" xvfb_pid=""

echo "- cmake --install"
cmake --install "$build" --prefix "$work/cmake" >"$work/install.log"
for file in bin/velmora bin/velmora-stats share/velmora/big1.wav share/velmora/Play/play.html \
            share/applications/org.velmora.velmora.desktop share/metainfo/org.velmora.velmora.metainfo.xml \
            share/icons/hicolor/256x256/apps/org.velmora.velmora.png share/icons/hicolor/16x16/apps/org.velmora.velmora.png \
            share/man/man6/velmora.6 share/man/man1/velmora-stats.1 share/doc/velmora/LICENSE \
            share/doc/velmora/README.md share/doc/velmora/docs/velmora.png; do
  [ -f "$work/cmake/$file" ] || fail "cmake --install put no $file"
done
"$work/cmake/bin/velmora" --help | grep -q "$work/cmake/share/velmora/" || fail "the program in bin/ does not find its data"
bash "$(dirname "$0")/doc_links.sh" "$work/cmake/share/doc/velmora" >/dev/null || fail "cmake --install broke the docs' links"

echo "- the Debian packages"
changelog="$(dirname "$0")/../../debian/changelog"
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
deb() { echo "$build/package/$1_${version}_$(dpkg --print-architecture).deb"; }
contents() { dpkg-deb -c "$(deb "$1")" | awk '{ print $6 }'; }
for package in velmora velmora-stats; do
  [ -f "$(deb $package)" ] || fail "no package $(deb $package)"
  [ "$(dpkg-deb -f "$(deb $package)" Version)" = "$("$work/cmake/bin/velmora" --version | cut -d' ' -f2)" ] ||
    fail "$package's version is not the program's"
done
# The game in /usr/games and the tool in /usr/bin, as Debian's policy puts them; manual pages
# compressed; the README with its pages and picture, uncompressed so that its links lead to them
# (the links themselves are checked below); the copyright and the changelog.
for file in ./usr/games/velmora ./usr/share/velmora/chance.wav ./usr/share/velmora/Play/play.html \
            ./usr/share/applications/org.velmora.velmora.desktop ./usr/share/metainfo/org.velmora.velmora.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/org.velmora.velmora.png ./usr/share/man/man6/velmora.6.gz \
            ./usr/share/doc/velmora/README.md ./usr/share/doc/velmora/docs/velmora.png \
            ./usr/share/doc/velmora/copyright ./usr/share/doc/velmora/changelog.gz; do
  grep -qx "$file" <<<"$(contents velmora)" || fail "the package velmora has no $file"
done
for file in ./usr/bin/velmora-stats ./usr/share/man/man1/velmora-stats.1.gz ./usr/share/doc/velmora-stats/copyright \
            ./usr/share/doc/velmora-stats/changelog.gz; do
  grep -qx "$file" <<<"$(contents velmora-stats)" || fail "the package velmora-stats has no $file"
done
! contents velmora | grep -q "Velmora.ini\|/usr/bin/" || fail "the package velmora holds a settings file or a program in /usr/bin"
depends=$(dpkg-deb -f "$(deb velmora)" Depends)
for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 fonts-ipafont-gothic; do
  grep -q "$package" <<<"$depends" || fail "velmora does not depend on $package: $depends"
done
! dpkg-deb -f "$(deb velmora-stats)" Depends | grep -q "sdl" || fail "velmora-stats depends on SDL"

prefix="$work/unpacked/usr"
for package in velmora velmora-stats; do dpkg-deb -x "$(deb $package)" "$work/unpacked"; done
bash "$(dirname "$0")/doc_links.sh" "$prefix/share/doc/velmora" >/dev/null || fail "the package velmora broke the docs' links"
installed="$prefix/games/velmora"
# One release: the changelog's entry is the version and the date the metadata gives.
release=$(grep -o '<release [^>]*>' "$prefix/share/metainfo/org.velmora.velmora.metainfo.xml")
[ "$release" = "<release version=\"$version\" date=\"$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)\"/>" ] ||
  fail "the changelog's release ($version, $(dpkg-parsechangelog -l "$changelog" -S Date)) is not the metadata's: $release"
homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$prefix/share/metainfo/org.velmora.velmora.metainfo.xml")
[ "$(dpkg-deb -f "$(deb velmora)" Homepage)" = "$homepage" ] || fail "debian/control's Homepage is not the metadata's ($homepage)"
listing() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }

echo "- the command line"
"$installed" --version | grep -qx "velmora [0-9.]*" || fail "--version"
"$prefix/bin/velmora-stats" --help | grep -q "^Usage: velmora-stats" || fail "velmora-stats --help"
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
printf '[Member2]\r\nName=Old\r\nCoin=500\r\nSet=1\r\n' >"$prefix/games/Velmora.ini"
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

echo "e2e ok: the packages of $version, screenshots in $work"
