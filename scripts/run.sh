#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts the game from its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_TOOLS=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
cd build/release/velmora
exec ./velmora "$@"
