#!/usr/bin/env bash
# Measures a play period in auto play on a real window under a virtual display:
#   bench/measure_play_period.sh BUILD_DIR [SECONDS]
# BUILD_DIR is a release build (cmake -DCMAKE_BUILD_TYPE=Release); SECONDS of auto play (20).
set -euo pipefail
build=$(cd "${1:?usage: measure_play_period.sh BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-20}
display=:$((500 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
cd "$build/velmora"   # the sounds are found in the current folder
DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$build/bench/velmora-measure" "$seconds"
