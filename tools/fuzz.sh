#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (30 unless told), from its
# committed seeds plus what earlier runs found (kept in build/fuzz/corpus). Two targets run at
# a time, or as many as the machine has cores when FUZZ_JOBS says so. --build only builds
# them (tools/test.sh does so ahead, beside the test suites).
#   bash tools/fuzz.sh [--build | SECONDS] [TARGET...]
# Ends with status 1 when a target crashed; the input that did it is in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
if [ $# -gt 0 ]; then targets=("$@"); else
    targets=()
    for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
# The targets alone: the fuzz build's programs and icons are never run.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${PCQUIZ_JOBS:-$(nproc)}" --target "${targets[@]}" >/dev/null
[ "$seconds" = --build ] && exit 0

mkdir -p build/fuzz/corpus build/fuzz/findings build/fuzz/logs

run_one() {
    local target=$1 seconds=$2 name=${1%_fuzz}
    local corpus=build/fuzz/corpus/$name seeds=fuzz/corpus/$name
    mkdir -p "$corpus"
    local options=(-max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1
                   -artifact_prefix="build/fuzz/findings/$name-")
    case $name in
        script_reader) options+=(-dict=fuzz/script.dict -max_len=4096 -timeout=10) ;;
        # A script of 4096 bytes may idle for 4 * 10^8 queries: seconds in a sanitized build.
        *_run) options+=(-dict=fuzz/script.dict -max_len=4096 -timeout=60) ;;
        tune_notation) options+=(-dict=fuzz/tune.dict -timeout=10) ;;
        line_input) options+=(-max_len=1024 -timeout=10) ;;
        *) options+=(-timeout=10) ;;
    esac
    # The whole runs report each malformed script on standard error; only crashes matter.
    case $name in *_run) options+=(-close_fd_mask=2) ;; esac
    local log=build/fuzz/logs/$name.log status=0
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "build/fuzz/fuzz/$target" "${options[@]}" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ "$status" -eq 0 ]; then
        echo "fuzz: $name: ${runs:-0} executions in ${seconds} s, no crash"
    else
        echo "fuzz: $name: FAILED (status $status) after ${runs:-?} executions; log $log" >&2
        grep -m1 -E 'ERROR|runtime error|deadly signal|timeout' "$log" >&2 || true
        return 1
    fi
}
export -f run_one

jobs=${FUZZ_JOBS:-2}
# shellcheck disable=SC2016 # run_one's arguments, for the shell that xargs starts
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$2"' _ {} "$seconds" || exit 1
