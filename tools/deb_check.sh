#!/usr/bin/env bash
# The Debian package from debian/, checked as a packager and a user would: built twice by
# tools/package.sh, each time in a clean copy of the tree (build/deb, then build/deb-again in
# a folder of another depth, with another time zone, locale and umask), and the two builds'
# .deb files compared byte for byte; then lintian --pedantic -I -E over the source and binary
# packages (no tag that debian/*lintian-overrides does not explain), the installed README's
# links among the package's files, then the package installed, its menu entries and metainfo
# validated, both programs run from /usr/games, and the package removed again however the
# check ends.
#   deb_check.sh [--build-only]
# --build-only makes the two builds and nothing else (CI makes them beside the test suites;
# the whole check then finds them up to date). The install needs root, or sudo without a
# password.
set -euo pipefail
cd "$(dirname "$0")/.."

first=build/deb
# Another depth and name, so that a build folder's path that reached the package would show.
second=build/deb-again/in/another/folder
build_both() {
    bash tools/package.sh "$first"
    (umask 0002 && TZ=Etc/GMT-14 LC_ALL=C.UTF-8 bash tools/package.sh "$second")
}
if [ "${1:-}" = --build-only ]; then
    build_both
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
else
    echo "deb check: installing the package needs root or sudo without a password" >&2
    exit 1
fi

work=$(mktemp -d)
installed_by_us=false
cleanup() {
    local status=$?
    if $installed_by_us; then
        echo "deb check: removing the package" >&2
        timeout 300 "${as_root[@]}" apt-get remove -y -o DPkg::Lock::Timeout=120 pcquiz >"$work/remove.log" 2>&1 ||
            { cat "$work/remove.log" >&2; status=1; }
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

echo "deb check: building the package twice (tools/package.sh)" >&2
build_both
version=$(dpkg-parsechangelog -S Version)
deb="$first/pcquiz_${version}_$(dpkg-architecture -q DEB_HOST_ARCH).deb"
[ -f "$deb" ] || { echo "deb check: no $deb" >&2; exit 1; }

# Reproducible: the second build's packages are the first's, to the byte.
same=true
for built in "$first"/*.deb; do
    again="$second/${built##*/}"
    cmp -s "$built" "$again" && continue
    same=false
    echo "deb check: FAIL: $built and $again differ" >&2
    if [ -f "$again" ]; then
        dpkg-deb -R "$built" "$work/first" && dpkg-deb -R "$again" "$work/second"
        echo "deb check: the files that differ (diffoscope shows how):" >&2
        diff -rq --no-dereference "$work/first" "$work/second" >&2 || true
        rm -rf "$work/first" "$work/second"
    fi
done
$same || exit 1
echo "deb check: the two builds' packages are the same to the byte" >&2

# The programs load the print spool's library only to print, so no binary names it: the
# package must. The font tables compiled in are made from fonts-pc: the package names the
# source it was built from.
dpkg-deb -f "$deb" Depends | grep -Eq '(^|, )libcups2( |,|$)' ||
    { echo "deb check: the package does not depend on libcups2: $(dpkg-deb -f "$deb" Depends)" >&2; exit 1; }
fonts=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' fonts-pc)
[ "$(dpkg-deb -f "$deb" Built-Using)" = "$fonts" ] ||
    { echo "deb check: Built-Using is '$(dpkg-deb -f "$deb" Built-Using)', not '$fonts'" >&2; exit 1; }

# The README installed under /usr/share/doc links only to files the package holds.
dpkg-deb -x "$deb" "$work/root"
python3 tests/layout/docs_check.py . --installed "$work/root/usr/share/doc/pcquiz" >"$work/docs.log" ||
    { cat "$work/docs.log" >&2; echo "deb check: the installed documents link to files the package lacks" >&2; exit 1; }

# Every tag lintian shows, pedantic and experimental ones too, fails the check unless
# debian/*lintian-overrides explains it (an override that no longer matches is a tag too).
changes="$first/pcquiz_${version}_$(dpkg-architecture -q DEB_HOST_ARCH).changes"
echo "deb check: lintian --pedantic -I -E $changes" >&2
lintian --pedantic -I -E --fail-on error,warning,info,pedantic,experimental "$changes" >"$work/lintian.log" 2>&1 ||
    { grep -v "running with root privileges" "$work/lintian.log" >&2; echo "deb check: lintian found tags" >&2; exit 1; }

if dpkg-query -W -f='${Status}' pcquiz 2>/dev/null | grep -q "install ok installed"; then
    echo "deb check: pcquiz is already installed; it is reinstalled and left installed" >&2
else
    installed_by_us=true
fi
echo "deb check: apt-get install -y --reinstall ./$deb" >&2
timeout 600 "${as_root[@]}" apt-get install -y --reinstall -o DPkg::Lock::Timeout=120 "./$deb" >"$work/install.log" 2>&1 ||
    { tail -20 "$work/install.log" >&2; exit 1; }

fail=0
check() { echo "deb check: FAIL: $*" >&2; fail=1; }

desktop-file-validate /usr/share/applications/io.github.pcquiz.plumw10.desktop \
    /usr/share/applications/io.github.pcquiz.snarlgt.desktop || check "desktop-file-validate"
for id in io.github.pcquiz.plumw10 io.github.pcquiz.snarlgt; do
    bash tests/install/metainfo_check.sh "/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
        { cat "$work/appstream.log" >&2; check "appstreamcli validate --pedantic $id"; }
done
for size in 16 24 32 48 64 128 256; do
    for program in plumw10 snarlgt; do
        [ -s "/usr/share/icons/hicolor/${size}x${size}/apps/$program.png" ] || check "no ${size} px icon for $program"
    done
done
man -w 6 plumw10 >/dev/null 2>&1 && man -w 6 snarlgt >/dev/null 2>&1 || check "manual pages not found"

first_line=$(timeout 10 /usr/games/plumw10 --version | head -1) || check "plumw10 --version failed"
[ "$first_line" = "plumw10 (Plumwick) $version" ] || check "plumw10 --version says '$first_line', the package $version"
timeout 10 /usr/games/plumw10 --version | grep -q "CC BY-SA 4.0" || check "plumw10 --version credits no fonts"

# A headless run of each installed program: the opening page, then "next" for the first question.
printf 'snap opening\nclick 16 160\nidle 3\nsnap question\n' |
    timeout 60 /usr/games/plumw10 --headless - --out "$work/plumw10" --mute || check "plumw10 headless run failed"
grep -q "P l u m w i c k" "$work/plumw10/opening.txt" 2>/dev/null || check "plumw10 showed no opening page"
grep -q "Click  a,b,c, or d" "$work/plumw10/question.txt" 2>/dev/null || check "plumw10 showed no question page"
printf 'snap intro\nmove 40 180\ndown left\nup left\nidle 1\nsnap question\n' |
    timeout 60 /usr/games/snarlgt --headless - --out "$work/snarlgt" --mute || check "snarlgt headless run failed"
[ "$(stat -c %s "$work/snarlgt/intro.idx" 2>/dev/null)" = 64000 ] || check "snarlgt showed no graphics screen"
cmp -s "$work/snarlgt/intro.idx" "$work/snarlgt/question.idx" && check "snarlgt's \"next\" led nowhere"

[ $fail -eq 0 ] && echo "deb check: the package builds the same twice, passes lintian, installs and runs" >&2
exit $fail
