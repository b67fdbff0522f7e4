#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: the release build, the build with
# AddressSanitizer and UndefinedBehaviorSanitizer, the build with ThreadSanitizer (the tune
# player and the step clock run on the sound thread, the terminal host takes signals), and the
# bare build without SDL2, CUPS and libpng (a small one: no window tests). Then the
# layout check (tools/format.sh --check), clang-tidy over the sources (tools/tidy.sh), each fuzz target for 30 s and a monkey soak of
# 20,000 random events a program (PCQUIZ_FUZZ_SECONDS=0 leaves the last two out). Each step
# runs even when one before failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
presets=(release asan tsan bare)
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
echo "== layout (clang-format)" >&2
bash tools/format.sh --check || status=1
echo "== clang-tidy" >&2
bash tools/tidy.sh build/release || status=1
fuzz_seconds=${PCQUIZ_FUZZ_SECONDS:-30}
if [ "$fuzz_seconds" -gt 0 ]; then
  echo "== fuzz targets, $fuzz_seconds s each" >&2
  bash tools/fuzz.sh "$fuzz_seconds" || status=1
  echo "== monkey soak" >&2
  bash tools/soak.sh 20000 || status=1
fi
exit $status
