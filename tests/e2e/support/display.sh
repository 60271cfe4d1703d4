# Shared by the end-to-end scripts: a virtual display of their own, the program's windows
# found by name, keys, screenshots. Source it after setting `work` to a fresh folder.

# Starts Xvfb on a display number it picks itself (-displayfd), never a guessed one, and
# waits until it answers. Sets DISPLAY and xvfb_pid. A server that cannot listen (another
# one still holds the number's socket) ends at once: then it tries again. -noreset: by default
# the server resets when its last client leaves, and the program, started right after the
# check below has left, found it resetting and could not open its window.
start_display() {  # [WIDTHxHEIGHTxDEPTH]
  local size=${1:-1024x768x24} fifo="$work/displayfd" attempt number
  for attempt in 1 2 3; do
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$fifo" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    number=""
    read -r -t 60 number <"$fifo" || true
    rm -f "$fifo"
    if [ -n "$number" ]; then
      export DISPLAY=":$number"
      for _ in $(seq 100); do
        # Ours answers, and is still running (not some other server on that number).
        if xdpyinfo >/dev/null 2>&1 && kill -0 "$xvfb_pid" 2>/dev/null; then return 0; fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    echo "Xvfb did not start (attempt $attempt)" >&2
    cat "$work/xvfb.log" >&2
  done
  return 1
}

# A virtual display with a real window manager (openbox) on it, answering once it manages
# windows. Sets DISPLAY, xvfb_pid and wm_pid.
start_with_wm() {  # [WIDTHxHEIGHTxDEPTH]
  start_display "$@"
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
}

# A window's client area on the screen: "X Y W H".
rect() {  # window id
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                           /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
is_rect() { [ "$(rect "$1")" = "$2" ]; }
# The colour of one pixel of the screen as the player sees it: "r,g,b".
pixel() {  # x y
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- | awk 'NR == 2 { gsub(/[()]/, "", $2); print $2 }'
}
# A window seen on the screen, not covered there: a pixel near the middle of its bottom edge
# is not black (the black around a full-screen picture).
seen() {  # window id
  local x y w h
  read -r x y w h <<<"$(rect "$1")"
  [ "$(pixel $((x + w / 2)) $((y + h - 4)))" != "0,0,0" ]
}

# The data window's id: the one visible window of the program that is neither $menu nor $machine.
data_window() {
  local id
  for id in $(xdotool search --onlyvisible --class Velmora 2>/dev/null); do
    [ "$id" = "$menu" ] || [ "$id" = "$machine" ] || { echo "$id"; return 0; }
  done
  return 1
}
# The data window right or left of the machine (or of its picture in full screen), a small
# gap between, the client tops level (or the data window's lower by as much as its title bar
# needs to stay on the screen).
beside() {  # "X Y W H" of the machine, data window id
  read -r mx my mw _ <<<"$1"
  read -r dx dy dw _ <<<"$(rect "$2")"
  [ "$dy" -ge "$my" ] && [ "$dy" -le $((my + 40)) ] || return 1
  local right=$((dx - mx - mw)) left=$((mx - dx - dw))
  { [ "$right" -ge 0 ] && [ "$right" -le 40 ]; } || { [ "$left" -ge 0 ] && [ "$left" -le 40 ]; }
}

# A window the server shows (mapped, and all its parents), or not.
mapped() { xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; }
mapped_not() { ! mapped "$1"; }

# Waits for a visible window whose name holds the text; prints its id. The sanitizer build
# on a loaded machine starts slowly.
wait_for_window() {  # name [log]
  for _ in $(seq 600); do
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && xdotool getwindowgeometry "$id" >/dev/null 2>&1 && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "window '$1' did not appear" >&2
  [ -n "${2:-}" ] && cat "$2" >&2
  return 1
}

# A message box: boxes carry the program's title, the only window name that ends in a
# quote. xdotool matches the names' bytes in the C locale, so the pattern stays ASCII.
wait_for_box() {  # [log]
  wait_for_window '"$' "${1:-}"
}

# Any top-level window with the text in its name, mapped or not, as the X server lists it
# (boxes that the window system draws itself set only the name xdotool does not read).
wait_for_listed_window() {  # text [log]
  for _ in $(seq 600); do
    xwininfo -root -children 2>/dev/null | grep -qF "$1" && return 0
    sleep 0.1
  done
  echo "no window named '$1' appeared" >&2
  [ -n "${2:-}" ] && cat "$2" >&2
  return 1
}

# Waits for a process of this script to end and sets exit_status; fails when it does not end.
wait_for_exit() {  # pid [seconds]
  local pid=$1 tenths=$(( ${2:-10} * 10 ))
  for _ in $(seq "$tenths"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then echo "process $pid did not end" >&2; return 1; fi
  exit_status=0
  wait "$pid" || exit_status=$?
}

# Runs a check again and again until it holds, and fails when it still does not after the
# seconds: what a script waits for is a state of the program, never a length of time.
wait_until() {  # seconds check...
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# The window that has the keyboard focus (keys go there), or nothing between two windows.
focused() { xdotool getwindowfocus 2>/dev/null || true; }
focused_name_has() { local id; id=$(focused); [ -n "$id" ] && [[ $(xdotool getwindowname "$id" 2>/dev/null) == *"$1"* ]]; }

# Waits until a window whose name holds the text has the keyboard focus; prints its id.
wait_for_focus() {  # name [log]
  wait_until 60 focused_name_has "$1" || {
    echo "no window named '$1' took the keyboard focus" >&2
    [ -n "${2:-}" ] && cat "$2" >&2
    return 1
  }
  focused
}

# Presses a key that opens a box and answers the box once it has the focus.
answer_box() {  # key answer
  local before
  before=$(focused)
  xdotool key "$1"
  wait_until 60 focus_moved_from "$before" || fail "$1 opened no box"
  xdotool key "$2"
}
focus_moved_from() { local id; id=$(focused); [ -n "$id" ] && [ "$id" != "$1" ]; }

# Ends the play period with Escape and Yes: the menu is back with the focus and, given the
# settings file, the ended period is in it (the menu shows before it saves).
end_period() {  # [settings file]
  local before=""
  [ -z "${1:-}" ] || before=$(file_stamp "$1")
  answer_box Escape y
  wait_for_focus "Version 1.0" >/dev/null || fail "the menu did not come back"
  [ -z "${1:-}" ] || wait_until 60 file_changed "$1" "$before" || fail "the ended period was not saved"
}
# A file as it stands: a whole-file save makes a new one, so its inode changes.
file_stamp() { stat -L -c '%i %y' "$1" 2>/dev/null || true; }
file_changed() { [ "$(file_stamp "$1")" != "$2" ]; }
focus_is() { [ "$(focused)" = "$1" ]; }

# The machine's stop buttons, left to right, as "1" where lit ("1 0 1"): a lit button's reel
# takes its stop key. A lit button is known by its mean brightness, which no other picture
# drawn there has. The machine is 452 pixels high at 1x, its data panel folded or not.
stop_lamps() {  # window
  local scale crops=() x
  scale=$(xwininfo -id "$1" | awk '/Height:/ { print int($NF / 452) }')
  for x in 82 141 197; do
    crops+=("(" -clone 0 -crop "$((41 * scale))x$((37 * scale))+$((x * scale))+$((282 * scale))" ")")
  done
  # One picture, so the three buttons are of one moment.
  import -window "$1" miff:- | convert miff:- "${crops[@]}" -delete 0 \
    -format '%[fx:abs(mean - 0.5284) < 0.002 ? 1 : 0] ' info: | sed 's/ $//'
}

# One game with the keyboard, as fast as the machine takes it: the lever, pulled again while
# the last game is still being judged or paid, then each spinning reel's stop key while its
# button is lit, until the button goes dark. A taken press darkens the buttons until the
# reels may be stopped again; a refused one (the last stop still sliding) darkens none. A
# game left spinning (auto play turned off) is finished.
play_game() {  # window
  local lamps spinning reel pressed keys=(b n m) end=$((SECONDS + 60))
  # The lever at least once: lamps seen lit before it may be a picture of the last game.
  lamps=""
  while [[ $lamps != *1* ]]; do
    [ "$SECONDS" -lt "$end" ] || fail "the machine did not take the lever"
    xdotool key space
    sleep 0.1
    lamps=$(stop_lamps "$1")
  done
  spinning=$lamps
  for reel in 0 1 2; do
    [ "${spinning:$((reel * 2)):1}" = 1 ] || continue
    pressed=0
    until [ "$pressed" = 1 ] && [ "${lamps:$((reel * 2)):1}" = 0 ]; do
      [ "$SECONDS" -lt "$end" ] || fail "the ${keys[reel]} key did not stop its reel"
      if [ "${lamps:$((reel * 2)):1}" = 1 ]; then
        xdotool key "${keys[reel]}"
        pressed=1
      fi
      lamps=$(stop_lamps "$1")
    done
  done
}

# The desktop's opener (xdg-open), first on the path: a script that notes in $work/opened.txt
# the page it is given or, while $work/no-browser is there, fails as xdg-open does on a
# desktop without a browser, complaining on both its outputs.
stand_in_opener() {
  mkdir -p "$work/bin"
  cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
if [ -e "$work/no-browser" ]; then
  echo "xdg-open: no method available for opening '\$1'"
  echo "www-browser: not found" >&2
  exit 3
fi
printf '%s\n' "\$1" >"$work/opened.txt"
EOF
  chmod +x "$work/bin/xdg-open"
  export PATH="$work/bin:$PATH"
}
opened() { [ -s "$work/opened.txt" ]; }

shot() { import -window root "$work/$1.png"; }
key() { xdotool key --delay 60 "$@"; sleep 0.3; }

# The settings file as text.
settings_text() { iconv -f CP932 -t UTF-8 "$1" | tr -d '\r'; }

# The value of a key in a section of a settings file.
settings_value() {  # file section key
  settings_text "$1" | awk -v section="[$2]" -v key="$3" -F= '
    /^\[/ { inside = ($0 == section) }
    inside && $1 == key { print $2; exit }'
}

fail() { echo "$*" >&2; exit 1; }
