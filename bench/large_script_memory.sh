#!/usr/bin/env bash
# Peak memory of a headless run of a script near the size limit (256 MiB): SIZE_MB of
# "idle 1" lines, read from a file and from a pipe, against the script's own size. A held
# script should cost about its size, at most about twice; the figure is reported, not asserted.
#   bench/large_script_memory.sh [BUILD_DIR] [SIZE_MB]     default build/release, 250 MB
set -u
# shellcheck source=../tests/support/check_run.sh
. "$(dirname "$0")/../tests/support/check_run.sh"
begin_run large_script_memory
build=$(realpath "${1:-build/release}")
size_mb=${2:-250}
plumw10=$build/plumw10/plumw10
need_executable "$plumw10" "build first"
need_executable /usr/bin/time "apt-get install time"

script=$work/large.script
# Seven bytes a line, as many lines as fit in SIZE_MB megabytes.
lines=$((size_mb * 1000000 / 7))
yes 'idle 1' | head -n "$lines" >"$script"
bytes=$(stat -c %s "$script")

# SOURCE: peak resident memory in kB and wall seconds of one run, as "KB SECONDS".
peak() {
    local report=$work/time.txt
    if [ "$1" = pipe ]; then
        # Through cat, so that standard input is a pipe rather than the file: read as it comes.
        # shellcheck disable=SC2002 # the pipe is the point
        cat "$script" | /usr/bin/time -v -o "$report" "$plumw10" --headless - --out "$work/out" >/dev/null 2>&1
    else
        /usr/bin/time -v -o "$report" "$plumw10" --headless "$script" --out "$work/out" >/dev/null 2>&1
    fi
    local status
    status=$(awk -F': ' '/Exit status/ { print $2 }' "$report")
    [ "$status" = 0 ] || echo "large_script_memory: the run ended with status $status" >&2
    awk -F': ' '/Maximum resident set size/ { kb = $2 } /Elapsed \(wall clock\)/ { t = $2 }
        END { n = split(t, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print kb, s }' "$report"
}

echo "Peak memory of a headless run of $lines \"idle 1\" lines ($((bytes / 1000000)) MB):"
for source in file pipe; do
    read -r kb seconds <<<"$(peak "$source")"
    awk -v kb="$kb" -v b="$bytes" -v s="$seconds" -v src="$source" \
        'BEGIN { printf "  from a %-4s  %5.0f MB peak, %.2f x the script, %.1f s\n", src, kb / 1000, kb * 1024 / b, s }'
done
echo "(goal: at most about twice the script's size)"
