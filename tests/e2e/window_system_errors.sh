#!/usr/bin/env bash
# The window system's errors end nothing: the platform tests that need a real X server, run
# under one with a window manager (openbox), which destroys a window's frame as it hides it.
set -euo pipefail
build=$(realpath "$2")
work=$(mktemp -d)
source "$(dirname "$0")/support/display.sh"
trap 'kill $wm_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true' EXIT
wm_pid="" xvfb_pid=""
export SDL_AUDIODRIVER=dummy
start_with_wm 1280x720x24
VELMORA_TEST_X11=1 "$build/tests/tests_platform" --gtest_filter='WindowSystemErrorsTest.*' >"$work/tests.log" 2>&1 ||
  { cat "$work/tests.log" >&2; fail "the tests under the X server failed"; }
cat "$work/tests.log"
grep -q "\[  PASSED  \] 2 tests" "$work/tests.log" || fail "the tests under the X server did not all run"
! grep -q "SKIPPED" "$work/tests.log" || fail "a test under the X server was skipped"
echo "e2e ok"
