#!/usr/bin/env bash
# Idle CPU of each program waiting on its first page: in a real window (under Xvfb, no sound
# device) and headless (a script that polls the waiting page a million times, then ends).
#   bench/idle_cpu.sh [BUILD_DIR] [SECONDS]     default build/release, 20 seconds a window
set -u
# shellcheck source=../tests/support/check_run.sh
. "$(dirname "$0")/../tests/support/check_run.sh"
begin_run idle_cpu
need_tools Xvfb xdotool
build=$(realpath "${1:-build/release}")
seconds=${2:-20}
plumw10=$build/plumw10/plumw10
snarlgt=$build/snarlgt/snarlgt
need_executable "$plumw10" "build first"
need_executable "$snarlgt" "build first"

start_private_display 141 190
window_environment dummy
# A home and desktop folders of its own: the window state and drive C of these runs are no
# one's.
fresh_home run

# CPU time of every thread of a process so far, in nanoseconds.
cpu_ns() {
    local total=0 t
    for t in /proc/"$1"/task/*/schedstat; do total=$((total + $(cut -d' ' -f1 "$t" 2>/dev/null || echo 0))); done
    echo "$total"
}

window_idle() {  # BINARY TITLE: percent of one core while the first page waits
    "$1" >/dev/null 2>&1 &
    program_pid=$!
    window_of "$2" >/dev/null
    sleep 3  # past start-up and the first pictures
    local before after
    before=$(cpu_ns "$program_pid")
    sleep "$seconds"
    after=$(cpu_ns "$program_pid")
    stop_program
    awk -v ns=$((after - before)) -v s="$seconds" 'BEGIN { printf "%.2f", ns / (s * 1e9) * 100 }'
}

headless_idle() {  # BINARY: CPU seconds for a million polls of the first page
    local polls=1000000
    printf 'idle %d\n' "$polls" >"$work/idle.script"
    TIMEFORMAT='%U %S'
    local times
    times=$({ time "$1" --headless "$work/idle.script" --out "$work/out" >/dev/null 2>&1; } 2>&1)
    awk -v t="$times" -v n="$polls" 'BEGIN { split(t, p, " "); cpu = p[1] + p[2];
        printf "%.2f s of CPU, %.2f us a poll", cpu, cpu / n * 1e6 }'
}

echo "Idle CPU, waiting on the first page (Xvfb, no sound device, ${seconds} s a window):"
printf '  %-8s window: %s %% of a core;  headless: %s\n' plumw10 "$(window_idle "$plumw10" Plumwick)" "$(headless_idle "$plumw10")"
printf '  %-8s window: %s %% of a core;  headless: %s\n' snarlgt "$(window_idle "$snarlgt" Snarlgate)" "$(headless_idle "$snarlgt")"
echo "(headless never sleeps: its time is virtual, so a poll costs only the program's own work)"
