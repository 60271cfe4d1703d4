#!/usr/bin/env bash
# Installs the Debian 12 packages Velmora needs to build, run and test; quick when all are there.
set -euo pipefail
packages=(g++ cmake pkg-config make libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-ipafont-gothic
          libcairo2-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xfonts-base x11-utils xdotool imagemagick
          xdg-utils desktop-file-utils appstream dpkg-dev file parallel openbox wmctrl)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
