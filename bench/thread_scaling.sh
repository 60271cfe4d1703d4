#!/usr/bin/env bash
# Times velmora-stats on 1 and on 2 worker threads over the same work and prints the speed-up.
# Usage: bench/thread_scaling.sh path/to/velmora-stats [lever pulls per setting, default 2M]
set -euo pipefail
stats=${1:?usage: $0 path/to/velmora-stats [lever pulls per setting]}
games=${2:-2M}
seconds() {
  local start end
  start=$(date +%s%N)
  "$stats" --setting all --games "$games" --seed 1 --threads "$1" --format csv >/dev/null 2>&1
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.2f", ns / 1e9 }'
}
one=$(seconds 1)
two=$(seconds 2)
awk -v one="$one" -v two="$two" 'BEGIN {
  printf "1 thread:  %6.2f s\n2 threads: %6.2f s\nspeed-up:  %6.2f (2.00 is linear)\n", one, two, one / two }'
