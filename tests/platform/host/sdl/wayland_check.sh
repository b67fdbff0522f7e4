#!/usr/bin/env bash
# Both programs as native Wayland clients of a real compositor: weston, nested in a virtual X
# display through its X11 backend, with the pixman renderer and the kiosk shell (the client
# fills the output one for one, so the output's X window shows the picture as drawn). Each
# starts with SDL_VIDEODRIVER=wayland, shows its first page whole, goes on to the next page
# on a click on "next" sent to the output's window, and names itself to the compositor by its
# desktop id. Skipped (status 77) where weston is not installed.
#   wayland_check.sh PLUMW10 SNARLGT
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/check_run.sh
. "$here/../../../support/check_run.sh"
plumw10=$(realpath "$1")
snarlgt=$(realpath "$2")
probe() { python3 "$here/window_probe.py" "$@"; }

begin_run wayland_check
if ! command -v weston >/dev/null; then
    echo "wayland_check: skipped: weston is not installed (tools/setup.sh installs it)"
    exit 77
fi
need_tools Xvfb xdotool python3
start_private_display 251 300
window_environment disk

# The compositor's own folder, private as a session's is, and its socket there.
runtime="$work/runtime"
mkdir -m 0700 "$runtime"
socket=pcquiz-wayland
# Weston 10 names its CPU renderer --use-pixman; later ones --renderer=pixman.
pixman=--use-pixman
weston --help 2>&1 | grep -q -- '--renderer=' && pixman=--renderer=pixman
XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so "$pixman" --shell=kiosk-shell.so --socket="$socket" \
    --width=960 --height=720 --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
stop_weston() { kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null; }
on_end stop_weston
output=""
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && output=$(xdotool search --class '^Weston Compositor$' 2>/dev/null | head -1)
    [ -n "$output" ] && break
    sleep 0.1
done
if [ -z "$output" ]; then
    sed 's/^/  weston: /' "$work/weston.log"
    fail "weston did not start nested in the virtual display"
    finish_check ""
fi

# until_output IMAGE CHECK...: captures the output until CHECK passes on it (8 s at most).
until_output() {
    local image=$1
    shift
    for _ in $(seq 80); do
        probe capture "$output" "$image" && probe "$@" "$image" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    probe "$@" "$image" | sed 's/^/  /'
    return 1
}

# A click held as a hand holds it, at a point of the output (the client's surface one for one).
click_at() { xdotool mousemove --window "$output" "$1" "$2" sleep 0.15 mousedown 1 sleep 0.15 mouseup 1; }

# wayland_run NAME PROGRAM OPTIONS FIRST-CHECK... : starts PROGRAM as a Wayland client with its
# protocol log in NAME.log; then run_page_next clicks and checks.
wayland_run() {
    local name=$1 program=$2 options=$3
    fresh_home "$name"
    # shellcheck disable=SC2086
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" SDL_VIDEODRIVER=wayland WAYLAND_DEBUG=client \
        "$program" $options >"$work/$name.out" 2>"$work/$name.log" &
    program_pid=$!
}

wayland_end() {  # NAME: ends the run (it takes SIGTERM as a close from outside) and reads its log
    local name=$1 id="io.github.pcquiz.$1" status
    kill -TERM "$program_pid" 2>/dev/null
    ended_within "$program_pid" 50
    status=$?
    [ "$status" = 143 ] || fail "$name on Wayland ended by SIGTERM with status $status, not 143"
    program_pid=""
    grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$id\")" "$work/$name.log" ||
        fail "$name's app_id is not its desktop id $id: $(grep -o 'set_app_id([^)]*)' "$work/$name.log" | head -1)"
    # Standard error holds the protocol log; besides it, at most the one line that names the
    # renderer taken where the software renderer cannot draw (SDL's Wayland driver offers it
    # no surface off OpenGL).
    local said
    said=$(grep -v '^\[\|^ \|^$' "$work/$name.log")
    if [ -n "$said" ] && ! { [ "$(echo "$said" | wc -l)" = 1 ] &&
        echo "$said" | grep -q "^$name: the software renderer cannot draw here (.*), so the window draws with the opengl\(es2\)\? renderer\$"; }; then
        printf '  %s\n' "$said"
        fail "$name on Wayland wrote more than the renderer it took to standard error"
    fi
}

# ------------------------------------------------------------------ Plumwick
wayland_run plumw10 "$plumw10" --mute
if until_output "$work/plumw10-opening.png" buttons opening; then
    # shellcheck disable=SC2046 # the cell's point is two words
    click_at $(probe cell "$work/plumw10-opening.png" 5 22)  # "next": columns 3-12, rows 21-23
    xdotool mousemove --window "$output" 480 700              # clear of every button
    until_output "$work/plumw10-quiz.png" buttons quiz || fail "Plumwick on Wayland: no quiz frame after a click on 'next'"
else
    fail "Plumwick on Wayland: the opening page is not shown whole"
fi
wayland_end plumw10

# ------------------------------------------------------------------ Snarlgate
wayland_run snarlgt "$snarlgt" ""
if until_output "$work/snarlgt-intro.png" next 174 && until_output "$work/snarlgt-intro.png" graphics; then
    sleep 1                # the intro page builds in 0.9 s before the program polls the pointer
    click_at 60 648        # "next", lowered on the intro: screen pixel (20, 180) of 320 x 200 at 3 x 3.6
    until_output "$work/snarlgt-question.png" next 118 ||
        fail "Snarlgate on Wayland: no question page after a click on 'next'"
else
    fail "Snarlgate on Wayland: the intro page is not shown whole"
fi
wayland_end snarlgt

finish_check "both programs ran as Wayland clients of weston"
