#!/usr/bin/env bash
# Installs what is missing, makes a sanitizer test build and runs every test, fuzzes the
# settings-file and WAV readers for a minute each, then builds the Windows program and runs its
# tests under Wine (scripts/build-windows.sh), its velmora-stats compared byte for byte with
# this build's. Arguments go to ctest (then no fuzzing and no Windows build).
#   scripts/test.sh [CTEST-ARGUMENT...]
# --quick instead makes a release build without the sanitizers in build/quick and runs only the
# unit and window tests (ctest labels), the arguments after it going to ctest:
#   scripts/test.sh --quick [CTEST-ARGUMENT...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

if [ "${1:-}" = "--quick" ]; then
  shift
  # No benchmarks, generators or optimization across files: what the unit and window tests
  # need, each change relinked in seconds.
  cmake -S . -B build/quick -DCMAKE_BUILD_TYPE=Release -DCMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE=OFF \
    -DVELMORA_TOOLS=OFF -DVELMORA_BENCH=OFF >/dev/null
  cmake --build build/quick -j"$(nproc)"
  (cd build/quick && ctest --output-on-failure -j"$(nproc)" -L '^(unit|window)$' "$@")
  exit
fi

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON >/dev/null
cmake --build build/test -j"$(nproc)"
(cd build/test && ctest --output-on-failure -j"$(nproc)" "$@")
if [ $# -eq 0 ]; then
  scripts/fuzz.sh "${VELMORA_FUZZ_SECONDS:-60}"
  scripts/build-windows.sh --test -DVELMORA_HOST_STATS="$PWD/build/test/velmora/velmora-stats"
fi
