#!/usr/bin/env bash
# Measures a play period in auto play on a real window under a virtual display:
#   bench/measure_play_period.sh BUILD_DIR [SECONDS] [SCALE]
# BUILD_DIR is a release build (cmake -DCMAKE_BUILD_TYPE=Release); SECONDS of auto play (20);
# SCALE of the windows (1); above 1 the display is 3840x2160, so the window fits it.
set -euo pipefail
build=$(cd "${1:?usage: measure_play_period.sh BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-20}
scale=${3:-1}
work=$(mktemp -d)
source "$(dirname "$0")/../tests/e2e/support/display.sh"
xvfb_pid=""
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
if [ "$scale" -gt 1 ]; then start_display 3840x2160x24; else start_display; fi
# The measured player's records go to a folder of this run, never to a real player's.
XDG_DATA_HOME="$work" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$build/bench/velmora-measure" "$seconds" "$scale"
