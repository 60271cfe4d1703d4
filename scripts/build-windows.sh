#!/usr/bin/env bash
# Builds Velmora for 64-bit Windows on Debian 12 (as root or with sudo): installs what is
# missing (MinGW-w64, Wine, NSIS, ...), builds the Windows libraries once or reuses them
# (scripts/windows-deps.sh), makes the Wine prefix the Windows tests run in once, then configures
# build/windows (Release) with cmake/MinGW64.cmake, builds it, makes the setup and the zip, and
# ends with their paths:
#   scripts/build-windows.sh [--test] [CMAKE-OPTION...]
# The libraries and the Wine prefix live under ${XDG_CACHE_HOME:-~/.cache}/velmora/, outside
# the tree. --test also runs the build's tests under Wine (ctest; they need no display), which
# make the setup and the zip first and then install and play them. The options go to the
# configure, e.g. -DVELMORA_HOST_STATS=PATH, the Linux build's velmora-stats for the Windows one
# to be compared with (scripts/test.sh gives it).
set -euo pipefail
cd "$(dirname "$0")/.."

# The cross compilers and windres; Wine to run the programs; NSIS and zip for the setup and the
# archive; the Linux -dev packages name the versions to build for Windows.
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
          wine wine64 nsis zip cmake make pkg-config dpkg-dev xvfb
          libsdl2-dev libsdl2-ttf-dev libfreetype-dev libgtest-dev)
# The program's icon and the fonts that ship beside it (packaging/windows/Resources.cmake).
packages+=(icoutils fonts-ipafont-gothic)
# The end-to-end checks under Wine (tests/windows): a display with a window manager, keys,
# screenshots.
packages+=(openbox wmctrl x11-utils xdotool imagemagick)
build=build/windows
wine_prefix=${XDG_CACHE_HOME:-$HOME/.cache}/velmora/wine-prefix

say() { echo "build-windows: $*" >&2; }

# A Wine prefix made once and reused. It is made aside and renamed into place when wineboot is
# done, so a prefix that stopped half-way never counts. Mono and Gecko are not installed:
# nothing of ours uses .NET or the HTML engine.
prepare_wine_prefix() {
  [ -f "$wine_prefix/system.reg" ] && return 0
  local partial started=$SECONDS
  mkdir -p "$(dirname "$wine_prefix")"
  # One maker at a time; holding the lock, any partial prefix left is one a killed run left.
  exec 8>"$wine_prefix.lock"
  flock 8
  [ -f "$wine_prefix/system.reg" ] && return 0
  rm -rf "$wine_prefix".partial-*
  partial=$(mktemp -d "$wine_prefix.partial-XXXXXX")
  say "creating the Wine prefix $wine_prefix"
  WINEPREFIX=$partial WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= wineboot -i >/dev/null 2>&1
  # wineboot returns before the wine server has written the registry out.
  WINEPREFIX=$partial wineserver -w
  [ -f "$partial/system.reg" ] || { say "wineboot made no prefix in $partial"; exit 1; }
  rm -rf "$wine_prefix"
  mv "$partial" "$wine_prefix"
  say "Wine prefix ready in $((SECONDS - started)) s"
}

# Wine's background services inherit the output of the Windows program that starts them, and
# whoever reads that output (gtest_discover_tests in the build, ctest) waits until they end,
# seconds after each program. Started first, with no output, in a wine server that stays a
# minute after its last program, they start once for the whole build. (A server already
# running in the prefix keeps running as it is.)
start_wine_services() {
  WINEPREFIX=$wine_prefix wineserver -p60 </dev/null >/dev/null 2>&1 || true
  WINEPREFIX=$wine_prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= wine cmd /c exit </dev/null >/dev/null 2>&1
}

main() {
  local test=false
  if [ "${1:-}" = "--test" ]; then
    test=true
    shift
  fi
  source scripts/apt.sh
  install_missing "${packages[@]}"
  local deps
  deps=$(scripts/windows-deps.sh)
  prepare_wine_prefix
  start_wine_services
  configure "$deps" "$@"
  cmake --build "$build" -j2
  local packages
  mapfile -t packages <"$build/windows-packages.txt"
  # Only what this run makes is named at the end.
  rm -f "${packages[@]}"
  if $test; then
    # The wine server may have ended since the build's last program.
    start_wine_services
    # The tests make the packages they install and play: those are the ones named, not made twice.
    (cd "$build" && ctest --output-on-failure -j2)
  else
    cmake --build "$build" --target windows_packages
  fi
  name_packages "${packages[@]}"
}

name_packages() {  # FILE...
  local file
  for file in "$@"; do
    [ -f "$file" ] || { say "$file was not made"; exit 1; }
  done
  for file in "$@"; do say "made $file"; done
}

# The art and sound generators and the benchmarks stay Linux tools: their libraries (cairo,
# Google Benchmark) are not built for Windows.
configure() {  # DEPS [CMAKE-OPTION...]
  local log=$build/configure.log deps=$1
  shift
  say "configuring $build"
  mkdir -p "$build"
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/MinGW64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DVELMORA_WINDOWS_DEPS="$deps" -DVELMORA_WINEPREFIX="$wine_prefix" -DVELMORA_TOOLS=OFF -DVELMORA_BENCH=OFF "$@" \
    >"$log" || { tail -n 15 "$log" >&2; say "configuring failed (log: $log)"; exit 1; }
}

main "$@"
