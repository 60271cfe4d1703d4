#!/usr/bin/env bash
# Measures a play period in auto play on a real window under a virtual display:
#   bench/measure_play_period.sh BUILD_DIR [SECONDS] [SCALE] [SPEED]
# BUILD_DIR is a release build (cmake -DCMAKE_BUILD_TYPE=Release); SECONDS of auto play (20);
# SCALE of the windows (1); above 1 the display is 3840x2160, so the window fits it; SPEED is
# default (a new player's) or fastest (both speed bars at their fastest ends).
# Frame periods are only worth reading on an otherwise idle machine: the load is printed first.
set -euo pipefail
build=$(cd "${1:?usage: measure_play_period.sh BUILD_DIR [SECONDS] [SCALE] [SPEED]}" && pwd)
seconds=${2:-20}
scale=${3:-1}
speed=${4:-default}
work=$(mktemp -d)
source "$(dirname "$0")/../tests/e2e/support/display.sh"
xvfb_pid=""
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
if [ "$scale" -gt 1 ]; then start_display 3840x2160x24; else start_display; fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
# The measured player's records go to a folder of this run, never to a real player's.
XDG_DATA_HOME="$work" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$build/bench/velmora-measure" "$seconds" "$scale" "$speed"
