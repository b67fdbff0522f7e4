#!/usr/bin/env bash
# The monkey soak: random scripts (tools/monkey_script.py) played by both programs built with
# AddressSanitizer and UndefinedBehaviorSanitizer. EVENTS script lines for each program (20,000
# unless told), in runs of RUN_EVENTS lines (2,000 unless told; 1000000 1000000 is one run
# of 10^6 events each). The seed is SOAK_SEED, or new each time and printed.
#   bash tools/soak.sh [EVENTS] [RUN_EVENTS]
# A run fails when its program dies, a sanitizer reports, or it ends other than with status 0;
# its script is kept in build/soak/failures/ to play again.
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-20000}
run_events=${2:-2000}
seed=${SOAK_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
cmake --preset asan >/dev/null
cmake --build --preset asan -j"${PCQUIZ_JOBS:-$(nproc)}" --target plumw10 snarlgt >/dev/null
work=build/soak
rm -rf "$work/runs"
mkdir -p "$work/runs" "$work/failures"
runs=$(( (events + run_events - 1) / run_events ))
echo "soak: seed $seed, $events events a program in $runs runs of up to $run_events" >&2

soak_run() {  # PROGRAM INDEX EVENTS SEED
    local program=$1 index=$2 count=$3 seed=$4 dir=$work/runs/$1-$2
    mkdir -p "$dir"
    python3 tools/monkey_script.py "$program" "$count" "$seed" >"$dir/run.script"
    local status=0
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        timeout 1800 /usr/bin/time -f "%M" -o "$dir/max_rss_kb" \
        "build/asan/$program/$program" --headless "$dir/run.script" --out "$dir/out" >"$dir/log" 2>&1 || status=$?
    local ended
    ended=$(cat "$dir/out/exit.txt" 2>/dev/null || echo none)
    if [ "$status" -ne 0 ]; then
        cp "$dir/run.script" "$work/failures/$program-seed$seed.script"
        echo "soak: $program run $index (seed $seed) FAILED with status $status; script kept as $work/failures/$program-seed$seed.script" >&2
        grep -m3 -E 'ERROR|runtime error|SUMMARY' "$dir/log" >&2 || tail -3 "$dir/log" >&2
        return 1
    fi
    # What stays: the ending, the lines played (all when the script ran out) and the peak memory.
    echo "$program $ended $(tail -1 "$dir/max_rss_kb")" >"$dir/summary"
    rm -rf "$dir/out"
}
export -f soak_run
export work

status=0
programs=(plumw10 snarlgt)
for p in 0 1; do
    for ((i = 0; i < runs; i++)); do
        left=$(( events - i * run_events ))
        echo "${programs[p]} $i $(( left < run_events ? left : run_events )) $(( (seed + (2 * i + p) * 7919) % 4294967296 ))"
    done
done | xargs -P "${PCQUIZ_JOBS:-$(nproc)}" -L1 bash -c 'soak_run "$@"' _ || status=1

for program in plumw10 snarlgt; do
    cat "$work"/runs/"$program"-*/summary 2>/dev/null | awk -v p="$program" -v e="$events" '
        { n++; if ($2 == "script") s++; else q++; if ($NF > m) m = $NF }
        END { printf "soak: %s: %d events in %d runs (%d played to the end of the script, %d ended by the program), peak %d kB\n", p, e, n, s, q, m }' >&2
done
exit $status
