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
