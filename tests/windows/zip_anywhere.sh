#!/usr/bin/env bash
# Velmora's zip for Windows, unpacked where a player may put it, under Wine on a virtual display
# with a window manager: in C:\ゲーム\Velmora, started from an unrelated folder, the program
# shows its menu in its own fonts (Windows has none it would take in their place), plays its sounds (SDL's disk driver: the output is not
# silence), opens its help page in the browser (a stand-in for the Linux desktop's opener that
# notes what it was asked to open), says where the page is when no browser can show it (the
# opener's complaints kept out of the program's output), shows the machine full screen with its
# data window above it, keeps the records in
# %APPDATA%\Velmora and writes nothing into its own folder.
#   zip_anywhere.sh ZIP [WINE PREFIX TO COPY]
# Screenshots are left in the work folder for a person to look at.
set -euo pipefail
zip=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/support/wine.sh"
trap 'end_prefix; kill $wm_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
velmora_pid="" xvfb_pid=""
make_prefix "${2:-}"
start_desktop
cd "$work"

echo "- unpacked into C:\\ゲーム"
games="$WINEPREFIX/drive_c/ゲーム"
mkdir -p "$games"
unpack "$zip" "$games"
folder="$games/Velmora"
diff -r "$(dirname "$zip")/Velmora" "$folder" >&2 || fail "the zip does not hold the staged folder"
[ "$(windows_path "$folder")" = 'C:\ゲーム\Velmora' ] || fail "the folder is $(windows_path "$folder") to Windows"
listing() { (cd "$folder" && find . -printf '%p %s %T@\n' | sort); }
unpacked=$(listing)

# Under Wine the program hands its help page to the Linux desktop's opener (a stand-in here).
# Wine's own way for .html files (winebrowser, set up here too) would say every page opened.
stand_in_opener
wine reg add 'HKCR\.html' /ve /d htmlfile /f >/dev/null

echo "- started from another folder: the menu, a period with sound, the help page, the end"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$(windows_path "$work")\\sound.raw" \
  start_velmora first 'C:\ゲーム\Velmora\velmora.exe'
shot menu
xdotool type --delay 80 "Ren"
key Return
start_period
for _ in 1 2; do play_game "$machine"; done
touch "$work/no-browser"
xdotool key F1
box=$(wait_for_box "$work/first.log") || fail "F1 without a browser showed no box"
shot no_browser
! grep -q "no method available\|www-browser" "$work/first.log" || fail "the opener's output reached the program's"
wait_until 30 focus_is "$box" || fail "the box did not take the focus"
xdotool key Return
wait_until 30 mapped_not "$box" || fail "the box stayed"
rm "$work/no-browser"
wait_for_focus "Ver 1.0" >/dev/null || fail "the machine did not take the focus back"
key F1
wait_until 30 opened || fail "F1 opened no help page"
shot help_asked
page=$(sed -e 's|^file://||' -e 's/%/\\x/g' "$work/opened.txt")
page=$(printf '%b' "$page")
[ "$(realpath "$page")" = "$(realpath "$folder/Play/play.html")" ] || fail "F1 opened $(cat "$work/opened.txt")"
# Full screen with the data window open: the data window beside the picture, above the machine
# that covers the display; F11 again brings the machine back where it was.
key d
wait_until 30 data_window >/dev/null || fail "the data window did not open"
data=$(data_window)
windowed=$(rect "$machine")
key F11
wait_until 30 is_rect "$machine" "0 0 1024 768" || fail "F11 left the machine at $(rect "$machine")"
wait_until 30 seen "$data" || fail "the data window is not seen above the full-screen machine: $(rect "$data")"
shot full_screen
key F11
wait_until 30 is_rect "$machine" "$windowed" || fail "F11 left the machine at $(rect "$machine"), not $windowed"
end_period "$records"
answer_box Escape y
wait_for_exit "$velmora_pid" 30 || fail "the program did not end"
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status"
! grep -q "no sound" "$work/first.log" || { cat "$work/first.log" >&2; fail "the program did not find its sounds"; }

[ "$(settings_value "$records" Member1 Name)" = Ren ] || fail "the record is not in %APPDATA%\\Velmora"
records_as_played "$records" Member1 2 1
[ "$(listing)" = "$unpacked" ] || { diff <(echo "$unpacked") <(listing) >&2; fail "the program wrote into its folder"; }
# 16-bit samples: the loudest one shows there was sound.
peak=$(od -An -v -t d2 -w2 "$work/sound.raw" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }')
[ "$peak" -gt 1000 ] || fail "the sound output is silent (peak $peak)"
echo "e2e ok: screenshots in $work"
