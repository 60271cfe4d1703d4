#!/usr/bin/env bash
# Installs what is missing, makes a release build of the program and of velmora-stats (the
# statistics and the setting guess), says where velmora-stats is, and starts the program. The
# player records go to the user's data folder (~/.local/share/velmora), not into the build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" --target velmora velmora-stats velmora_data
echo "velmora-stats, the statistics and the setting guess: $PWD/build/release/velmora/velmora-stats"
exec build/release/velmora/velmora "$@"
