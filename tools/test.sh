#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: the release build, the build with
# AddressSanitizer and UndefinedBehaviorSanitizer, and the build with ThreadSanitizer (the tune
# player and the step clock run on the sound thread, the terminal host takes signals). Then
# clang-tidy over the sources (tools/tidy.sh). Each step runs even when one before failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
presets=(release asan tsan)
for preset in "${presets[@]}"; do
  echo "== $preset build" >&2
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
done
status=0
for preset in "${presets[@]}"; do
  echo "== $preset tests" >&2
  ctest --preset "$preset" -j"$jobs" || status=1
done
echo "== clang-tidy" >&2
bash tools/tidy.sh build/release || status=1
exit $status
