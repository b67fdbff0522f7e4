#!/usr/bin/env bash
# Builds the Debian source and binary packages from debian/ (dpkg-buildpackage -us -uc) in a
# clean copy of the tree, OUT/pcquiz-VERSION, and leaves them in OUT (build/deb unless told):
# pcquiz_VERSION_ARCH.deb, its -dbgsym package, the .dsc and .tar.xz of the source, the
# .buildinfo and .changes, and build.log. What `make package` runs.
#   package.sh [OUT]
# The copy holds the files git knows or would take, as they are in the work tree (outside a
# clone: every file but build/ and .git/). A build is skipped when OUT holds one made from the
# same files, the same versions of the packages the build uses (debian/control's
# Build-Depends, debhelper and build-essential, with all they depend on) and the same
# DEB_BUILD_OPTIONS (its key is in OUT/build.key). PCQUIZ_JOBS sets the build's parallel jobs (all processors unless told).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/deb}

version=$(dpkg-parsechangelog -S Version)
copy="$out/pcquiz-$version"

# The tree's files, NUL-separated, relative to the top.
source_files() {
    if git rev-parse --show-toplevel >/dev/null 2>&1; then
        local f
        # Files deleted in the work tree but not yet in the index are no longer there.
        while IFS= read -r -d '' f; do
            if [ -e "$f" ] || [ -L "$f" ]; then
                printf '%s\0' "$f"
            fi
        done < <(git ls-files -z --cached --others --exclude-standard)
    else
        find . \( -path ./build -o -path ./.git -o -name node_modules \) -prune -o \
            \( -type f -o -type l \) -printf '%P\0'
    fi
}

# The installed packages the build uses, a name a line.
build_packages() {
    local named
    named=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' debian/control | sed '1s/^Build-Depends://; /^[A-Z]/d' |
        tr ',' '\n' | sed 's/[[:space:]]*[([].*//; s/^[[:space:]]*//' | grep .)
    # shellcheck disable=SC2086 # one name a word
    apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
        --no-breaks --no-replaces --no-enhances $named debhelper build-essential | grep -v '^[ <]' | sort -u
}

mkdir -p "$out"
list=$(mktemp)
trap 'rm -f "$list"' EXIT
source_files | LC_ALL=C sort -z >"$list"
# The key: each file's name, mode and content, the build's packages' versions, and the
# build options.
key=$({
    xargs -0 stat -c '%n %a' <"$list"
    xargs -0 sha256sum <"$list"
    # shellcheck disable=SC2016 # dpkg-query's own fields
    build_packages | xargs dpkg-query -W -f='${Package} ${Version}\n'
    echo "DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-}"
} | sha256sum | cut -d' ' -f1)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
deb="$out/pcquiz_${version}_${arch}.deb"
if [ -f "$deb" ] && [ "$(cat "$out/build.key" 2>/dev/null)" = "$key" ]; then
    echo "package: $deb is up to date" >&2
    exit 0
fi

rm -rf "$copy" "$out/build.key"
rm -f "$out"/pcquiz_* "$out"/pcquiz-dbgsym_*
mkdir -p "$copy"
tar -c --null -T "$list" -f - | tar -x -C "$copy" -f -
echo "package: dpkg-buildpackage -us -uc in $copy (its output: $out/build.log)" >&2
(cd "$copy" && dpkg-buildpackage -us -uc -j"${PCQUIZ_JOBS:-$(nproc)}") >"$out/build.log" 2>&1 ||
    { tail -40 "$out/build.log" >&2; echo "package: the build failed (the whole log: $out/build.log)" >&2; exit 1; }
echo "$key" >"$out/build.key"
echo "package: $deb" >&2
