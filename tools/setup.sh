#!/usr/bin/env bash
# Installs the Debian packages that are missing, in four lists: what building and playing
# need ("play"), what the tests and the package checks add ("test", the default, which
# installs both), what bench/desktop_compare.sh adds to playing ("bench"), and what the web
# build and its browser tests add ("web"). Uses apt-get
# as root, sudo otherwise, and says what is needed when it can do neither. When another
# program holds the package system (unattended upgrades often do on a freshly booted desktop)
# it waits for it, up to 10 minutes. apt's own progress is shown and kept in a private
# temporary file, whose name a failure gives (it is removed after a success).
set -euo pipefail

play_packages=(
    build-essential cmake pkg-config
    libsdl2-dev libfreetype-dev fonts-pc libpng-dev libcups2-dev libncurses-dev libcsv-dev libspeechd-dev
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    cups cups-daemon cups-client cups-filters
    xvfb xdotool x11-utils weston tmux python3 speech-dispatcher
    desktop-file-utils appstream lintian dpkg-dev debhelper file man-db
    # debian/control's Build-Depends beyond the play list, which dpkg-buildpackage checks
    libncurses-dev libcsv-dev
    clang libclang-rt-14-dev time clang-tidy clang-format shellcheck
)
web_packages=(
    emscripten nodejs npm chromium brotli nginx-light
)
bench_packages=(
    g++ xvfb tmux pulseaudio pulseaudio-utils libx11-dev libxdamage-dev libxtst-dev libxfixes-dev
)

case "${1:-test}" in
    play) packages=("${play_packages[@]}") ;;
    test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
    bench) packages=("${play_packages[@]}" "${bench_packages[@]}") ;;
    web) packages=("${play_packages[@]}" "${web_packages[@]}") ;;
    *) echo "usage: setup.sh [play|test|bench|web]" >&2; exit 2 ;;
esac

# npm ships inside some other builds of nodejs (NodeSource's), whose package then conflicts
# with Debian's npm: a working npm command is enough.
provided_otherwise() {
    [ "$1" = npm ] && command -v npm >/dev/null 2>&1
}
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" && ! provided_otherwise "$p"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: the ${1:-test} packages are all installed" >&2
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
    as_root=(sudo)
else
    echo "setup: these Debian packages are missing: ${missing[*]}" >&2
    echo "setup: install them as root:  apt-get install ${missing[*]}" >&2
    exit 1
fi

log=$(mktemp -t pcquiz-setup.XXXXXX.log)
trap 'rm -f "$log"' EXIT
export DEBIAN_FRONTEND=noninteractive
lock_wait_s=600
apt_get() {
    "${as_root[@]}" apt-get -o "DPkg::Lock::Timeout=$lock_wait_s" "$@" 2>&1 | tee -a "$log" >&2
}
apt_install() { apt_get install -y --no-install-recommends "${missing[@]}"; }
# apt-get waits for dpkg's lock itself; the package lists' lock that `update` takes it does
# not wait for in every version, so an update turned away by that lock is tried again until
# the same deadline.
apt_update() {
    local deadline=$((SECONDS + lock_wait_s)) mark told=false
    while :; do
        mark=$(wc -c <"$log")
        apt_get update && return 0
        tail -c +"$((mark + 1))" "$log" | grep -qF "/var/lib/apt/lists/lock" || return 1
        [ "$SECONDS" -lt "$deadline" ] || return 1
        if ! $told; then
            echo "setup: waiting for another program to let go of the package lists (up to $((lock_wait_s / 60)) minutes)" >&2
            told=true
        fi
        sleep 5
    done
}
failed() {
    echo "setup: apt-get could not $1 (its log: $log)" >&2
    trap - EXIT
    exit 1
}
echo "setup: installing ${missing[*]} with apt-get (a fresh machine takes a minute or two)" >&2
echo "setup: if another program holds the package system (unattended upgrades, say), apt-get waits for it, up to $((lock_wait_s / 60)) minutes" >&2
# The package lists of a fresh machine may be empty or stale: refresh them once if needed.
if ! apt_install; then
    echo "setup: refreshing the package lists (apt-get update)" >&2
    # Lists that could be refreshed only in part may still hold what is missing.
    apt_update || echo "setup: apt-get update failed (above); trying the install all the same" >&2
    apt_install || failed "install ${missing[*]}"
fi
