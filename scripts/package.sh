#!/usr/bin/env bash
# Installs what is missing and builds the Debian packages (scripts/build-package.sh):
#   scripts/package.sh            -> build/package/velmora_VERSION_ARCH.deb, velmora-stats_...
# Then, on any Debian 12 machine: sudo apt-get install ./velmora_*.deb ./velmora-stats_*.deb
# (which pulls SDL2, SDL2_ttf and the IPA fonts), and sudo apt-get remove velmora velmora-stats
# (the players' records, kept in their home folders, stay).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
exec scripts/build-package.sh build/package
