#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: the release build, the build with
# AddressSanitizer and UndefinedBehaviorSanitizer, the build with ThreadSanitizer (only the test
# binaries whose code runs threads or takes signals: the tune player and the step clock on the
# sound thread, the window, the terminal host), and the bare build without SDL2, CUPS and libpng
# (only what such a build does differently: the programs, tests/bare, and the platform, plumw10
# and terminal tests with their cases for the missing packages). After the builds, the web site
# and both programs played in Chromium (tools/web_test.sh); then the four test suites, with
# clang-tidy over the sources (tools/tidy.sh) and the fuzz targets' build beside them at idle
# priority; the layout check (tools/format.sh --check), clang-tidy's findings, each fuzz target
# for 30 s and a monkey soak of 20,000 random events a program (PCQUIZ_FUZZ_SECONDS=0 leaves
# the last two out). Each step runs even when one before failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
# The web's packages (emscripten, node, npm, chromium, brotli, nginx-light) apart: without them every other step
# still runs, and the web step fails saying what is missing.
web_packages=true
bash tools/setup.sh web || web_packages=false
jobs=$(nproc)
presets=(release asan tsan bare)
for preset in "${presets[@]}"; do
    echo "== $preset build" >&2
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs"
done
status=0
echo "== web build and browser tests" >&2
if $web_packages; then
    PCQUIZ_JOBS=$jobs bash tools/web_test.sh || status=1
else
    echo "web tests: not run, the web's packages are missing (bash tools/setup.sh web; its lines above say why, with its log when apt-get failed)" >&2
    status=1
fi

# clang-tidy (which reads the release and web builds' compile databases) and the fuzz
# targets' build need nothing of the test suites, whose time goes mostly to waiting: on
# windows, terminals and deadlines. So they run beside the suites at idle priority
# (SCHED_IDLE), on the processor time the suites leave, and say what they found after them.
fuzz_seconds=${PCQUIZ_FUZZ_SECONDS:-30}
background=$(mktemp -d)
# An early end takes them along.
trap 'jobs -p | xargs -r kill 2>/dev/null; rm -rf "$background"' EXIT
chrt --idle 0 bash tools/tidy.sh build/release >"$background/tidy.log" 2>&1 &
tidy_pid=$!
fuzz_build_pid=""
if [ "$fuzz_seconds" -gt 0 ]; then
    PCQUIZ_JOBS=$jobs chrt --idle 0 bash tools/fuzz.sh --build >"$background/fuzz-build.log" 2>&1 &
    fuzz_build_pid=$!
fi

for preset in "${presets[@]}"; do
    echo "== $preset tests" >&2
    ctest --preset "$preset" -j"$jobs" || status=1
done
echo "== layout (clang-format)" >&2
bash tools/format.sh --check || status=1
echo "== clang-tidy" >&2
tidy_status=0
wait "$tidy_pid" || tidy_status=1
cat "$background/tidy.log" >&2
[ "$tidy_status" -eq 0 ] || status=1
if [ "$fuzz_seconds" -gt 0 ]; then
    echo "== fuzz targets, $fuzz_seconds s each" >&2
    if wait "$fuzz_build_pid"; then
        bash tools/fuzz.sh "$fuzz_seconds" || status=1
    else
        cat "$background/fuzz-build.log" >&2
        echo "fuzz: the fuzz targets did not build" >&2
        status=1
    fi
    echo "== monkey soak" >&2
    bash tools/soak.sh 20000 || status=1
fi
exit $status
