#!/usr/bin/env bash
# Formats every C++ source of the repository with the style in .clang-format. Usage:
# format.sh (rewrites the files in place) or format.sh --check (changes nothing, lists each
# place that differs from the style, and fails when there is one; CI runs this).
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
    echo "format: clang-format is not installed (tools/setup.sh installs it)" >&2
    exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.hpp')
case "${1:-}" in
    --check) printf '%s\0' "${files[@]}" | xargs -0 -P"$(nproc)" -n16 "$format" --dry-run -Werror ;;
    "") printf '%s\0' "${files[@]}" | xargs -0 -P"$(nproc)" -n16 "$format" -i ;;
    *) echo "usage: format.sh [--check]" >&2; exit 2 ;;
esac
