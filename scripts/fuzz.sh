#!/usr/bin/env bash
# Fuzzes the settings-file reader and the WAV reader with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer: installs what is missing, builds build/fuzz with clang, and runs
# each target for SECONDS (default 60). Exits non-zero when a target crashes, leaks, breaks a
# property or trips a sanitizer; the input that did it is kept under build/fuzz/artifacts/.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi

# clang and, from the same default version, the runtimes of libFuzzer and the sanitizers
# (clang only recommends them); the rest is what configuring the project needs.
packages=(clang libclang-rt-dev cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libfontconfig-dev)
source scripts/apt.sh
install_missing "${packages[@]}"

build=build/fuzz
targets=(settings wave)
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON \
  -DVELMORA_SANITIZE=ON -DVELMORA_TESTS=OFF -DVELMORA_TOOLS=OFF >/dev/null
cmake --build "$build" -j2 --target "${targets[@]/#/velmora_fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=0
for name in "${targets[@]}"; do
  # The corpus grows in the build folder from run to run; the seeds in the repo stay as they are.
  corpus=$build/corpus/$name
  artifacts=$build/artifacts/$name
  log=$build/$name.log
  mkdir -p "$corpus" "$artifacts"
  for seed in tests/fuzz/corpus/"$name"/*; do
    [ -e "$corpus/${seed##*/}" ] || cp "$seed" "$corpus/"
  done
  status=0
  "$build/tests/fuzz/velmora_fuzz_$name" "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -dict="tests/fuzz/$name.dict" -artifact_prefix="$artifacts/" -print_final_stats=1 \
    >"$log" 2>&1 || status=$?
  done_line=$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$log" | tail -n 1 || true)
  if [ $status -eq 0 ] && [ -n "$done_line" ]; then
    echo "$name: ${done_line#Done }, corpus $(find "$corpus" -type f | wc -l) inputs"
  else
    failed=1
    echo "$name: FAILED (exit $status); log $log" >&2
    grep -E 'ERROR: |SUMMARY: |runtime error|property broken|Test unit written' "$log" >&2 || tail -n 30 "$log" >&2
  fi
done
exit $failed
