#!/usr/bin/env bash
# Builds Velmora's Debian source package and, from it, the binary packages, as a distribution
# does (dpkg-buildpackage, debian/), from a copy of the tree so that the tree stays clean:
#   scripts/build-package.sh FOLDER
# leaves in FOLDER velmora_VERSION_ARCH.deb, velmora-stats_VERSION_ARCH.deb, their debug
# symbols (velmora-dbgsym, velmora-stats-dbgsym), the source package (.dsc, .tar.xz) and the
# .changes file listing them all. Needs the build dependencies (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || { echo "usage: scripts/build-package.sh FOLDER" >&2; exit 2; }
out=$(realpath -m "$1")
version=$(dpkg-parsechangelog -S Version)
source="$out/velmora-$version"

# The tree as it is, uncommitted changes included, without the builds and the repository.
rm -rf "$source" "$out"/velmora*_"$version"*
mkdir -p "$source"
tar -c --exclude=./.git --exclude=./build --exclude='./build-*' . | tar -x -C "$source"
cd "$source"
dpkg-buildpackage -us -uc -j"$(nproc)" >"$out/build.log" 2>&1 || { tail -n 40 "$out/build.log" >&2; exit 1; }
ls "$out"/*_"$version"*.deb
