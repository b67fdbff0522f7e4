#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: the release build, then the build
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
for preset in release asan; do
  echo "== $preset build" >&2
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
done
status=0
for preset in release asan; do
  echo "== $preset tests" >&2
  ctest --preset "$preset" -j"$jobs" || status=1
done
exit $status
