#!/usr/bin/env bash
# Velmora's setup as a Windows player meets it, under Wine on a virtual display with a window
# manager: the silent setup puts the program for this user in %LOCALAPPDATA%\Programs\Velmora
# with a Start-menu shortcut and an entry in "Apps & features"; the shortcut starts it; a
# player registers with a Japanese name, plays games by keys and by auto play, goes back to the
# menu and quits, and the record is in %APPDATA%\Velmora\Velmora.ini in Shift-JIS; a log-off in
# auto play ends the program in order with the period saved, whatever the game was doing; the
# silent uninstall takes the program, its shortcut and its entry away and leaves the records.
#   install_and_play.sh SETUP [WINE PREFIX TO COPY]
# Screenshots are left in the work folder for a person to look at.
set -euo pipefail
setup=$(realpath "$1")
version=$(basename "$setup" | sed -n 's/^velmora-setup-\(.*\)\.exe$/\1/p')
source_dir=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
source "$(dirname "$0")/support/wine.sh"
trap 'end_prefix; kill $wm_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
velmora_pid="" xvfb_pid=""
[ -n "$version" ] || fail "$setup is not named velmora-setup-VERSION.exe"
make_prefix "${2:-}"
start_desktop
cd "$work"
export SDL_AUDIODRIVER=dummy

echo "- the setup, silently, for this user"
status=0
wine "$setup" /S >"$work/setup.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/setup.log" >&2; fail "the setup ended with status $status"; }
installed="$local_appdata/Programs/Velmora"
installed_windows=$(windows_path "$installed")
# What the packaging staged, file for file, and the uninstaller beside it.
stage="$(dirname "$setup")/Velmora"
diff -r "$stage" "$installed" -x uninstall.exe >&2 || fail "the installed folder is not the staged one"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller"
for file in velmora.exe velmora-stats.exe Play/play.html fonts/ipag.ttf fonts/ipagp.ttf fonts/IPA_Font_License.txt \
            LICENSE.txt README.md; do
  [ -f "$installed/$file" ] || fail "the setup put no $file"
done
# The README's links lead to its pages and picture in docs/ beside it.
bash "$source_dir/tests/packaging/doc_links.sh" "$installed" >/dev/null || fail "the setup broke the docs' links"
for wave in "$source_dir"/resources/*.wav; do
  [ -f "$installed/$(basename "$wave")" ] || fail "the setup put no $(basename "$wave")"
done
shortcut="$appdata/Microsoft/Windows/Start Menu/Programs/Velmora.lnk"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
strings -el "$shortcut" | grep -qF "$installed_windows\\velmora.exe" || fail "the shortcut does not start the installed program"
wine reg query "$uninstall_key" | tr -d '\r' >"$work/uninstall_entry.txt" || fail "no entry in Apps & features"
entry() { awk -v name="$1" '$1 == name { sub(/^ *[^ ]+ +REG_[A-Z_]+ +/, ""); print; exit }' "$work/uninstall_entry.txt"; }
[ "$(entry DisplayName)" = Velmora ] && [ "$(entry DisplayVersion)" = "$version" ] &&
  [ "$(entry InstallLocation)" = "$installed_windows" ] && [ "$(entry DisplayIcon)" = "$installed_windows\\velmora.exe,0" ] &&
  [ "$(entry UninstallString)" = "\"$installed_windows\\uninstall.exe\"" ] &&
  [ "$(entry QuietUninstallString)" = "\"$installed_windows\\uninstall.exe\" /S" ] ||
  { cat "$work/uninstall_entry.txt" >&2; fail "the entry in Apps & features is not the installed program's"; }
[ ! -e "$appdata/Velmora" ] || fail "the setup made player records"

echo "- started from the Start menu: a new player, games by keys and by auto play, the menu, the end"
wine start "$(windows_path "$shortcut")" >"$work/shortcut.log" 2>&1
menu=$(wait_for_window "Version 1.0" "$work/shortcut.log")
wait_for_focus "Version 1.0" "$work/shortcut.log" >/dev/null
shot menu
# Typed as a player with a Japanese keyboard layout would: the characters themselves.
xdotool type --delay 120 "ハナ"
key Return
shot registered
start_period
shot machine_start
for _ in 1 2 3; do play_game "$machine"; done
auto_play "$machine" 3
import -window "$machine" "$work/machine.png"
end_period "$records"
shot back_at_menu
answer_box Escape y
wait_until 30 velmora_gone || fail "the program did not end"
[ "$(settings_value "$records" Member1 Name)" = ハナ ] || { settings_text "$records" >&2; fail "the player's name is not in the records"; }
# ハナ in Shift-JIS, as the records are kept.
grep -q $'^Name=\x83\x6e\x83\x69\r$' "$records" || fail "the name is not in Shift-JIS"
records_as_played "$records" Member1 6 1
# The screenshots differ where they must: the machine appeared and the games changed it.
diff_pixels() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
[ "$(diff_pixels menu registered)" -gt 100 ] || fail "the name did not show in the menu"
[ "$(diff_pixels registered machine_start)" -gt 10000 ] || fail "the machine window did not appear"
[ "$(convert "$work/machine.png" -format %k info:)" -gt 1000 ] || fail "the machine window's picture is bare"

echo "- a log-off in auto play: the program ends in order, the period saved"
start_velmora logoff "$installed_windows\\velmora.exe"
start_period
play_game "$machine"
# Auto play, so that the log-off may meet a bet or a payout, not only a machine at rest.
shown=$(plays_counter "$machine")
key a
counter_moved() { [ "$(plays_counter "$machine")" != "$shown" ]; }
wait_until 60 counter_moved || fail "auto play did not start"
shot before_logoff
# A log-off that meets a game under way is refused until the game is done; the program then
# ends by itself. Either way it ends in order.
wineboot --end-session >"$work/end_session.log" 2>&1 || echo "  the log-off waited for the game under way"
wait_for_exit "$velmora_pid" 60 || fail "the log-off did not end the program"
[ "$exit_status" -eq 0 ] || fail "log-off: exit status $exit_status"
records_as_played "$records" Member1 7 2

echo "- uninstalled silently: the program, its shortcut and its entry go, the records stay"
kept=$(md5sum <"$records")
wine "$installed_windows\\uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller failed: $(cat "$work/uninstall.log")"
# The uninstaller runs on from a copy of itself in the temporary folder.
installed_gone() { [ ! -e "$installed" ]; }
wait_until 60 installed_gone || fail "the program's folder stayed: $(ls -R "$installed")"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut stayed"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the entry in Apps & features stayed"
[ "$(md5sum <"$records")" = "$kept" ] || fail "uninstalling changed the records"
echo "e2e ok: screenshots in $work"
