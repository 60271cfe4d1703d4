# Shared by the Windows end-to-end scripts: a Wine prefix of their own, a virtual display with a
# window manager, the Windows program started and watched from the build machine. Source it
# after setting `work` to a fresh folder; it brings in the Linux scripts' display helpers.
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/support/display.sh"

# Nothing of a test reaches the machine's own home: Wine's menu builder (which turns Start-menu
# shortcuts into desktop entries) stays off, and HOME is the test's.
export HOME="$work/home" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
wm_pid=""

# A prefix of the test's own in $work/prefix: a copy of the one the build made (seconds), or a
# new one where there is none (a minute). Whatever of Velmora a copy carries is cleared, and
# the user folders Wine links to the home become plain folders, so a copy is a bare Windows.
make_prefix() {  # [PREFIX TO COPY]
  export WINEPREFIX="$work/prefix"
  if [ -n "${1:-}" ] && [ -f "$1/system.reg" ]; then
    cp -a "$1" "$WINEPREFIX"
  else
    echo "no Wine prefix to copy: making one" >&2
    wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; fail "wineboot could not make a prefix"; }
    wineserver -w  # its server, done with the registry, gives way to the one below
  fi
  # One server for the whole test, until it is told to end: each wine starts at once.
  wineserver -p </dev/null >/dev/null 2>&1
  local link
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
  done
  # The player's folders, as Unix paths.
  appdata=$(unix_path "$(windows_variable APPDATA)")
  local_appdata=$(unix_path "$(windows_variable LOCALAPPDATA)")
  records="$appdata/Velmora/Velmora.ini"
  [ -d "$appdata" ] && [ -d "$local_appdata" ] || fail "the prefix has no %APPDATA% ($appdata) or %LOCALAPPDATA%"
  rm -rf "$appdata/Velmora" "$local_appdata/Programs/Velmora"
  wine reg delete "$uninstall_key" /f >/dev/null 2>&1 || true
}
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora'
windows_variable() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }

# Ends every Windows process of the test's prefix and removes the prefix (the screenshots and
# logs stay in $work).
end_prefix() {
  [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || return 0
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}

# The display, with openbox on it: Wine's windows take the keyboard focus from a window
# manager, as on a desktop.
start_desktop() {
  start_display "${1:-1024x768x24}"
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  wait_until 10 wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"
}

# A zip unpacked into a folder, as a player unpacks it.
unpack() {  # zip folder
  (cd "$2" && cmake -E tar xf "$1") || fail "cannot unpack $1"
}

# Seconds to three places, from an expression of them: "1.25 - 0.5".
seconds() { awk "BEGIN { printf \"%.3f\", $1 }"; }

# A Windows path for a Unix one, and back.
windows_path() { winepath -w "$1" 2>/dev/null; }
unix_path() { winepath -u "$1" 2>/dev/null; }

# Starts a Windows program from this shell; velmora_pid is the process (its exit status is
# the program's own).
start_windows_program() {  # log program [arguments...]
  local log=$1
  shift
  wine "$@" >"$work/$log.log" 2>&1 &
  velmora_pid=$!
}

# Starts the program and waits for its menu to take the keyboard focus; sets menu.
start_velmora() {  # log program
  start_windows_program "$1" "$2"
  menu=$(wait_for_window "Version 1.0" "$work/$1.log")
  wait_for_focus "Version 1.0" "$work/$1.log" >/dev/null
}

# The Unix processes of velmora.exe in this test's prefix (started from here or by the shell).
velmora_processes() {
  local pid
  for pid in $(pgrep -f 'velmora\.exe' || true); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
  return 0
}
velmora_gone() { [ -z "$(velmora_processes)" ]; }

# Starts a play period from the menu and waits for the machine; sets machine.
start_period() {
  key space
  machine=$(wait_for_window "Ver 1.0\$")
  wait_for_focus "Ver 1.0" >/dev/null
}

# Auto play on until the machine's count of games (TOTAL, on the data panel) has gone up
# COUNT times, then off; the game it leaves spinning is finished by hand. A BIG won on the way
# holds the count for its sixty-odd games, over a minute: five minutes leave room for one.
auto_play() {  # machine count
  local shown changes=0 end=$((SECONDS + 300))
  shown=$(plays_counter "$1")
  key a
  while [ "$changes" -lt "$2" ]; do
    [ "$SECONDS" -lt "$end" ] || fail "auto play played $changes games in five minutes"
    sleep 0.2
    [ "$(plays_counter "$1")" = "$shown" ] && continue
    shown=$(plays_counter "$1")
    changes=$((changes + 1))
  done
  key a
  play_game "$1"
}
# The TOTAL counter's four digits, as a digest of their pixels.
plays_counter() {  # machine
  local scale
  scale=$(xwininfo -id "$1" | awk '/Height:/ { print int($NF / 452) }')
  import -window "$1" -crop "$((48 * scale))x$((18 * scale))+$((424 * scale))+$((74 * scale))" +repage rgb:- | md5sum
}

# Records as played: a period from the new player's 777 coins leaves 777 minus what went in
# plus what came out. Only normal games count as plays, and each bets one to three coins: the
# games of a bonus (a single bonus's JAC game, say) neither count nor keep to that bet, so
# once the record holds a bonus the games played are an upper bound, and the first game, a
# normal one, the lower.
records_as_played() {  # file section games-played rounds
  local round play coin coins_in coins_out bonuses
  round=$(settings_value "$1" "$2" Round) play=$(settings_value "$1" "$2" Play) coin=$(settings_value "$1" "$2" Coin)
  coins_in=$(settings_value "$1" "$2" DataCoinIn) coins_out=$(settings_value "$1" "$2" DataCoinOut)
  bonuses=$(($(settings_value "$1" "$2" DataBig) + $(settings_value "$1" "$2" DataReg) + $(settings_value "$1" "$2" DataSingle)))
  [ "$round" = "$4" ] || fail "$2: Round=$round, not $4"
  [ "$coin" -eq $((777 - coins_in + coins_out)) ] || fail "$2: Coin=$coin, not 777 - $coins_in + $coins_out"
  if [ "$bonuses" = 0 ]; then
    [ "$play" -ge "$3" ] || fail "$2: Play=$play, fewer than the $3 games played"
    [ "$coins_in" -ge "$play" ] && [ "$coins_in" -le $((3 * play)) ] || fail "$2: $coins_in coins in for $play games"
  else
    echo "  $2: $bonuses bonuses won; Play=$play of the $3 or more games played"
    [ "$play" -ge 1 ] || fail "$2: Play=$play after $3 games"
    [ "$coins_in" -ge "$play" ] || fail "$2: $coins_in coins in for $play games"
  fi
}
