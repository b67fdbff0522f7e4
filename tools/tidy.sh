#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over every source file of the build's compile
# database, in parallel, and fails when it finds anything. Usage: tidy.sh [BUILD_DIR], by
# default build/release (configured here when it is missing; the build must have run once, for
# the generated font tables).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
  echo "tidy: clang-tidy is not installed (tools/setup.sh installs it)" >&2
  exit 1
fi
[ -f "$build/compile_commands.json" ] || cmake --preset release >/dev/null
# The project's own sources only: the generated ones in the build tree are left out.
mapfile -t files < <(python3 - "$build/compile_commands.json" "$PWD" <<'PY'
import json, os, sys
root = sys.argv[2] + os.sep
for f in sorted({e["file"] for e in json.load(open(sys.argv[1]))}):
    if f.startswith(root) and not f.startswith(os.path.join(root, "build") + os.sep):
        print(f)
PY
)
echo "tidy: ${#files[@]} files" >&2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\0' "${files[@]}" |
  xargs -0 -P"$(nproc)" -n4 "$tidy" -p "$build" --quiet >"$log" 2>&1 || status=1
# Each finding in a header shows once for every file that includes it: print each once.
grep -E '^[^ ].*: (warning|error): ' "$log" | sed "s|^$PWD/||" | sort -u || true
if [ $status -ne 0 ]; then
  grep -E '^Error while processing' "$log" || true
  echo "tidy: findings above" >&2
fi
exit $status
