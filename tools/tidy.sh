#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over every source file of the build's compile
# database, in parallel, and fails when it finds anything. Usage: tidy.sh [BUILD_DIR], by
# default build/release (configured here when it is missing; the build must have run once, for
# the generated font tables). When the web build is there (build/web, or PCQUIZ_WEB_BUILD), a
# second pass checks the files only it compiles (platform/host/web/) against emscripten's
# headers, as its compiler sees them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
    echo "tidy: clang-tidy is not installed (tools/setup.sh installs it)" >&2
    exit 1
fi
[ -f "$build/compile_commands.json" ] || cmake --preset release >/dev/null
# The project's own sources under PREFIX only: the generated ones in the build tree are left out.
sources_of() {
    python3 - "$1/compile_commands.json" "$PWD" "$2" <<'PY'
import json, os, sys
root = sys.argv[2] + os.sep
prefix = os.path.join(root, sys.argv[3])
for f in sorted({e["file"] for e in json.load(open(sys.argv[1]))}):
    if f.startswith(prefix) and not f.startswith(os.path.join(root, "build") + os.sep):
        print(f)
PY
}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
mapfile -t files < <(sources_of "$build" "")
echo "tidy: ${#files[@]} files" >&2
printf '%s\0' "${files[@]}" |
    xargs -0 -P"$(nproc)" -n4 "$tidy" -p "$build" --quiet >"$log" 2>&1 || status=1
web_build=${PCQUIZ_WEB_BUILD:-build/web}
sysroot=/usr/share/emscripten/cache/sysroot
if [ -f "$web_build/compile_commands.json" ] && [ -d "$sysroot" ]; then
    mapfile -t web_files < <(sources_of "$web_build" platform/host/web/)
    echo "tidy: ${#web_files[@]} files of the web build" >&2
    # What em++ adds to clang's command line (em++ -v): the target, its sysroot and defines.
    web_args=(--extra-arg-before=--target=wasm32-unknown-emscripten "--extra-arg=--sysroot=$sysroot"
              --extra-arg=-DEMSCRIPTEN --extra-arg=-D_LIBCPP_ABI_VERSION=2
              --extra-arg=-Xclang --extra-arg=-iwithsysroot/include/compat)
    printf '%s\0' "${web_files[@]}" |
        xargs -0 -P"$(nproc)" -n4 "$tidy" -p "$web_build" --quiet "${web_args[@]}" >>"$log" 2>&1 || status=1
fi
# Each finding in a header shows once for every file that includes it: print each once.
grep -E '^[^ ].*: (warning|error): ' "$log" | sed "s|^$PWD/||" | sort -u || true
if [ $status -ne 0 ]; then
    grep -E '^Error while processing' "$log" || true
    echo "tidy: findings above" >&2
fi
exit $status
