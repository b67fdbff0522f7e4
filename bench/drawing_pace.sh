#!/usr/bin/env bash
# What the window adds to a Snarlgate page's drawing time, on a virtual X display of its own.
#   bench/drawing_pace.sh [BUILD_DIR]     default build/release (build pcquiz_bench first)
set -u
build=$(realpath "${1:-build/release}")
bench=$build/bench/pcquiz_bench
[ -x "$bench" ] || { echo "drawing_pace: no $bench (cmake --build --preset release --target pcquiz_bench)"; exit 1; }
command -v Xvfb >/dev/null || { echo "drawing_pace: Xvfb is not installed"; exit 1; }

# shellcheck source=../tests/platform/host/sdl/private_display.sh
. "$(dirname "$0")/../tests/platform/host/sdl/private_display.sh"
begin_display_run

fresh_home bench
start_private_display 241 290 "$work/xvfb.log" || { echo "drawing_pace: no free X display"; exit 1; }
export SDL_AUDIODRIVER=dummy
"$bench" --benchmark_filter=WindowRiddleTextPage --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
