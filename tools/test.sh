#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: the release build, then the build
# with AddressSanitizer and UndefinedBehaviorSanitizer; then each fuzz target for 30 s and a
# monkey soak of 20,000 random events a program (set PCQUIZ_FUZZ_SECONDS=0 to leave both out).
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
fuzz_seconds=${PCQUIZ_FUZZ_SECONDS:-30}
if [ "$fuzz_seconds" -gt 0 ]; then
  echo "== fuzz targets, $fuzz_seconds s each" >&2
  bash tools/fuzz.sh "$fuzz_seconds" || status=1
  echo "== monkey soak" >&2
  bash tools/soak.sh 20000 || status=1
fi
exit $status
