#!/usr/bin/env bash
# Installs what is missing, makes a release build for /usr and the Debian package of it:
#   scripts/package.sh            -> build/package/velmora_VERSION_ARCH.deb
# Then, on any Debian 12 machine: sudo apt-get install ./velmora_*.deb (which pulls SDL2,
# SDL2_ttf and the IPA fonts), and sudo apt-get remove velmora (the players' records, kept in
# their home folders, stay).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVELMORA_TESTS=OFF -DVELMORA_TOOLS=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build build/package -j"$(nproc)" --target velmora velmora_data
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/velmora_*.deb
