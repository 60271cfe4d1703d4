#!/bin/bash
# Every test of a build carries exactly one of the kind labels (cmake/TestLabels.cmake), so that
# `ctest -L` of one kind runs all of that kind and the kinds together run every test once.
# Names the tests with none and those with two.
#   test_labels.sh CTEST BUILD_DIR KIND...
set -euo pipefail
ctest=${1:?usage: test_labels.sh CTEST BUILD_DIR KIND...}
build=${2:?usage: test_labels.sh CTEST BUILD_DIR KIND...}
shift 2
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || { echo "no kinds given" >&2; exit 2; }
cd "$build"

# The names of the tests that ctest selects with the options given (-L options together select
# the tests that carry all their labels).
selected() {
  local listing
  listing=$("$ctest" -N "$@") || { echo "ctest -N $* failed" >&2; return 2; }
  sed -nE 's/^ *Test +#[0-9]+: (.*)$/\1/p' <<< "$listing"
}

failed=0
tell() {  # WHAT NAMES
  [ -n "$2" ] || return 0
  echo "$1:"
  sed 's/^/  /' <<< "$2"
  failed=1
}

any=$(IFS='|'; echo "^(${kinds[*]})\$")
names=$(selected -LE "$any")
tell "no kind label (one of ${kinds[*]})" "$names"
for ((i = 0; i < ${#kinds[@]}; ++i)); do
  for ((j = i + 1; j < ${#kinds[@]}; ++j)); do
    names=$(selected -L "^${kinds[i]}\$" -L "^${kinds[j]}\$")
    tell "both ${kinds[i]} and ${kinds[j]}" "$names"
  done
done
[ "$failed" -eq 0 ] && echo "every test carries one kind label of ${kinds[*]}"
exit "$failed"
