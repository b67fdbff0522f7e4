#!/usr/bin/env bash
# Sets everything up, builds the release programs and starts plumw10 (or the program named
# first, e.g. "snarlgt"); further arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" >/dev/null
program=plumw10
case "${1:-}" in plumw10|snarlgt) program=$1; shift ;; esac
exec "./build/release/$program/$program" "$@"
