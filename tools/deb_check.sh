#!/usr/bin/env bash
# Builds the Debian package (cmake --workflow --preset deb), checks that the installed README's
# links resolve among its files and the package with lintian (no error, no warning), installs
# it, checks the installed menu entries and metainfo, runs both programs from the installed
# paths, and removes the package again however the check ends.
# Needs root, or sudo without a password, for the install.
set -euo pipefail
cd "$(dirname "$0")/.."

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

echo "deb check: building the package (cmake --workflow --preset deb)" >&2
rm -f build/deb/pcquiz_*.deb
CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) cmake --workflow --preset deb >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log" >&2; exit 1; }
debs=(build/deb/pcquiz_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "deb check: no single package in build/deb" >&2; exit 1; }
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
# The programs load the print spool's library only to print, so no binary names it: the
# package must.
dpkg-deb -f "$deb" Depends | grep -Eq '(^|, )libcups2( |,|$)' ||
    { echo "deb check: the package does not depend on libcups2: $(dpkg-deb -f "$deb" Depends)" >&2; exit 1; }

# The README installed under /usr/share/doc links only to files the package holds.
dpkg-deb -x "$deb" "$work/root"
python3 tests/layout/docs_check.py . --installed "$work/root/usr/share/doc/pcquiz" >"$work/docs.log" ||
    { cat "$work/docs.log" >&2; echo "deb check: the installed documents link to files the package lacks" >&2; exit 1; }

echo "deb check: lintian $deb" >&2
lintian --fail-on error,warning "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || { echo "deb check: lintian found errors or warnings" >&2; exit 1; }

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
    appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
        { cat "$work/appstream.log" >&2; check "appstreamcli validate $id"; }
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

[ $fail -eq 0 ] && echo "deb check: the package builds, passes lintian, installs and runs" >&2
exit $fail
