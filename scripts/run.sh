#!/usr/bin/env bash
# Installs what is missing, makes a release build of the program alone and starts it. The
# player records go to the user's data folder (~/.local/share/velmora), not into the build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" --target velmora velmora_data
exec build/release/velmora/velmora "$@"
