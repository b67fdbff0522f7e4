#!/usr/bin/env bash
# What the window adds to a Snarlgate page's drawing time, on a virtual X display of its own.
#   bench/drawing_pace.sh [BUILD_DIR]     default build/release (build pcquiz_bench first)
set -u
# shellcheck source=../tests/support/check_run.sh
. "$(dirname "$0")/../tests/support/check_run.sh"
begin_run drawing_pace
build=$(realpath "${1:-build/release}")
bench=$build/bench/pcquiz_bench
need_executable "$bench" "cmake --build --preset release --target pcquiz_bench"
need_tools Xvfb

fresh_home bench
start_private_display 241 290
window_environment dummy
"$bench" --benchmark_filter=WindowRiddleTextPage --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
