#!/usr/bin/env bash
# Sets up what playing needs, builds the two programs (no tests) and starts plumw10 (or the
# program named first, e.g. "snarlgt"); further arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
program=plumw10
case "${1:-}" in plumw10|snarlgt) program=$1; shift ;; esac
echo "play: checking the Debian packages that building and playing need" >&2
bash tools/setup.sh play
echo "play: configuring the build in build/play" >&2
cmake --preset play >/dev/null
echo "play: building plumw10 and snarlgt (a first build takes a few minutes)" >&2
cmake --build --preset play -j"$(nproc)"
echo "play: starting $program" >&2
exec "./build/play/$program/$program" "$@"
