#!/usr/bin/env bash
# The window on an X server with no window manager, as in a kiosk: full screen (--fullscreen,
# Alt+Enter) fills the display with the whole picture and gives the window its size back,
# and the size remembered is one the window had; the window destroyed (xdotool windowclose)
# or its connection cut (xkill) from outside ends the run as its close button does; it names
# itself by its desktop id, as its menu entry says; and a start that fails on the display (one
# of 256 colours, which no renderer of SDL's draws on) says why in a message box as well when
# standard error is no terminal.
#   bare_display_check.sh PLUMW10 SNARLGT
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/check_run.sh
. "$here/../../../support/check_run.sh"
# shellcheck source=window_checks.sh
. "$here/window_checks.sh"
plumw10=$(realpath "$1")
snarlgt=$(realpath "$2")
desktop="$here/../../../../desktop"

begin_window_check bare_display_check 301 350
need_tools xprop xwininfo xkill script

# at_geometry WINDOW "X Y WIDTH HEIGHT": whether the window comes there (3 s at most).
at_geometry() {
    for _ in $(seq 30); do
        [ "$(geometry_of "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

alt_enter() {
    xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers alt+Return
}

# closed_with NAME STATE WHAT: the run ended with status 0 (10 s at most), as after a close,
# and program NAME's window state is STATE.
closed_with() {
    ended_with "$program_pid"
    [ "$status" = 0 ] || { fail "$3: the run ended with status $status, not 0"; stop_program; }
    program_pid=""
    [ "$(remembered "$1")" = "$2" ] || fail "$3: the window state is '$(remembered "$1")', not '$2'"
}

# wm_class_is WINDOW NAME: the window's WM_CLASS is NAME for both its parts.
wm_class_is() { [ "$(xprop -id "$1" WM_CLASS)" = "WM_CLASS(STRING) = \"$2\", \"$2\"" ]; }

# The whole of Snarlgate's intro page, 4:3 and centred, with its lowered "next" and EXIT.
whole_intro() { until_shows "$1" "$2" next 174 && probe graphics "$2" >/dev/null; }

for name in plumw10 snarlgt; do
    grep -qx "StartupWMClass=io.github.pcquiz.$name" "$desktop/io.github.pcquiz.$name.desktop" ||
        fail "the menu entry of $name does not name the window by its desktop id"
done

# ------------------------------------------------------------------ Full screen asked at start
cd "$work" || exit 1
fresh_home snarlgate
"$snarlgt" --fullscreen 2>"$work/snarlgt.err" &
program_pid=$!
if window=$(window_of Snarlgate); then
    wm_class_is "$window" io.github.pcquiz.snarlgt ||
        fail "Snarlgate's WM_CLASS is not its desktop id: $(xprop -id "$window" WM_CLASS)"
    at_geometry "$window" "0 0 1280 1024" ||
        fail "--fullscreen with no window manager: the window at $(geometry_of "$window"), not over the display"
    whole_intro "$window" "$work/full.png" || fail "--fullscreen: the intro page is not shown whole"
    alt_enter "$window"
    # Its first size, centred, as a new window has it.
    at_geometry "$window" "160 152 960 720" ||
        fail "Alt+Enter out of full screen: the window at $(geometry_of "$window"), not 160 152 960 720"
    whole_intro "$window" "$work/windowed.png" || fail "out of full screen: the intro page is not shown whole"
    probe close "$window"
else
    fail "snarlgt --fullscreen: no window"
fi
closed_with snarlgate "window 1 place 160 152 size 960 720 fullscreen no " "--fullscreen, Alt+Enter, closed"

# ------------------------------------------------------------------ Alt+Enter, remembered
fresh_home plumwick
"$plumw10" --mute 2>"$work/plumw10.err" &
program_pid=$!
if window=$(window_of Plumwick) && until_shows "$window" "$work/opening.png" buttons opening; then
    [ "$(geometry_of "$window")" = "280 242 720 540" ] || fail "Plumwick's new window at $(geometry_of "$window")"
    alt_enter "$window"
    at_geometry "$window" "0 0 1280 1024" ||
        fail "Alt+Enter with no window manager: the window at $(geometry_of "$window"), not over the display"
    until_shows "$window" "$work/opening-full.png" buttons opening ||
        { probe buttons opening "$work/opening-full.png" | sed 's/^/  /'; fail "full screen: the opening page is not shown whole"; }
    probe close "$window"
else
    fail "Plumwick: no opening page"
fi
# Full screen as the player left it, and the size the window had before it.
closed_with plumwick "window 1 place 280 242 size 720 540 fullscreen yes " "Alt+Enter into full screen, closed"

# Under ThreadSanitizer (whose test runs set TSAN_OPTIONS) the window destroyed from outside
# ends with Xlib's own error report instead of the window's close, and xkill's cut connection
# is reported as a lock misused inside Xlib (built without it); the other builds check both.
if [ -n "${TSAN_OPTIONS:-}" ]; then
    echo "skipped under ThreadSanitizer: the window destroyed from outside, and xkill"
    : >"$work/xkill.err"
else
    # The next start fills the display again; out of it the window has the remembered size. Then
    # it is destroyed from outside: the run ends as for a close, its state kept.
    "$plumw10" --mute 2>>"$work/plumw10.err" &
    program_pid=$!
    if window=$(window_of Plumwick) && at_geometry "$window" "0 0 1280 1024"; then
        until_shows "$window" "$work/opening-again.png" buttons opening || fail "remembered full screen: not shown whole"
        alt_enter "$window"
        at_geometry "$window" "280 242 720 540" || fail "out of remembered full screen: the window at $(geometry_of "$window")"
        xdotool windowclose "$window"
    else
        fail "remembered full screen: the window does not fill the display"
    fi
    closed_with plumwick "window 1 place 280 242 size 720 540 fullscreen no " "the window destroyed from outside"

    # Its connection cut (xkill), the run ends as for a close too; the player's own WM_CLASS wins.
    fresh_home xkill
    SDL_VIDEO_X11_WMCLASS=mine "$snarlgt" 2>"$work/xkill.err" &
    program_pid=$!
    if window=$(window_of Snarlgate) && until_shows "$window" "$work/xkill.png" graphics; then
        wm_class_is "$window" mine || fail "SDL_VIDEO_X11_WMCLASS=mine: WM_CLASS is $(xprop -id "$window" WM_CLASS)"
        xdotool windowmove "$window" 40 50
        at_geometry "$window" "40 50 960 720" || fail "the window moved to $(geometry_of "$window")"
        xkill -id "$window" >/dev/null
    else
        fail "Snarlgate: no picture before xkill"
    fi
    closed_with snarlgate "window 1 place 40 50 size 960 720 fullscreen no " "xkill"
fi

for run in snarlgt plumw10 xkill; do
    if grep -q . "$work/$run.err"; then
        sed 's/^/  /' "$work/$run.err"
        fail "$run wrote to standard error"
    fi
done

# ------------------------------------------------------------------ A start that fails
kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
start_private_display 301 350 8
fresh_home refused
"$snarlgt" 2>"$work/refused.err" &
program_pid=$!
box=""
for _ in $(seq 100); do
    # The box's name is UTF-8 only, which xdotool's search does not read.
    box=$(xwininfo -root -tree | awk '/^ *0x[0-9a-f]+ "Snarlgate":/ { print $1; exit }')
    [ -n "$box" ] && break
    sleep 0.1
done
if [ -n "$box" ]; then
    xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "the window named Snarlgate is no dialog"
    [ "$(wc -l <"$work/refused.err")" = 1 ] && grep -qx "snarlgt: cannot draw in a window (.*)" "$work/refused.err" ||
        fail "a refused start on 256 colours said '$(cat "$work/refused.err")'"
    sleep 0.3
    kill -0 "$program_pid" 2>/dev/null || fail "the run did not wait for its message box to be closed"
    probe close "$box"
else
    fail "no message box for a start that failed with standard error in a file"
fi
ended_with "$program_pid"
[ "$status" = 1 ] || { fail "the refused start ended with status $status, not 1"; stop_program; }
program_pid=""
# With standard error on a terminal its line is enough: no box waits.
timeout 10 script -qec "$snarlgt" /dev/null >"$work/refused-tty.out" 2>&1
status=$?
[ "$status" = 1 ] && grep -q "snarlgt: cannot draw in a window" "$work/refused-tty.out" ||
    fail "a refused start with standard error on a terminal: status $status, '$(cat "$work/refused-tty.out")'"

finish_check "full screen, destruction from outside and a refused start on a display with no window manager"
