#!/usr/bin/env bash
# Installs the Debian 12 packages Velmora needs to build, run and test; quick when all are there.
set -euo pipefail
packages=(g++ cmake pkg-config make libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev libsqlite3-dev fonts-ipafont-gothic
          libcairo2-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xfonts-base x11-utils xdotool imagemagick
          xdg-utils desktop-file-utils appstream dpkg-dev file parallel)
# A window manager for the end-to-end checks of the windows' places.
packages+=(openbox wmctrl)
# The Debian package's build and its check.
packages+=(debhelper lintian)
source "$(dirname "$0")/apt.sh"
install_missing "${packages[@]}"
