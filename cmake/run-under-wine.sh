#!/usr/bin/env bash
# run-under-wine.sh WINE PROGRAM [ARGUMENT...]: runs a Windows program of the build with the
# Wine command WINE, for the build and its tests (the toolchain's CMAKE_CROSSCOMPILING_EMULATOR),
# and ends as the program ends.
#
# Rarely (once in a whole test run so far, never in a thousand runs since), Wine ends a
# program before any of it has run: a failing exit status and not a byte written. Every
# program run this way writes something before it fails (the test programs print their first
# line, unbuffered, as main starts), so a failing run that wrote nothing at all never reached
# the program: it is told on standard error and run once more. A run that wrote anything
# stands as it is.
set -u
wine=$1
shift
out=$(mktemp) && err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
  "$wine" "$@" >"$out" 2>"$err"
  status=$?
  if [ "$status" = 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$attempt" = 2 ]; then
    break
  fi
  echo "run-under-wine.sh: Wine ended $1 with status $status before it ran; running it once more" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
