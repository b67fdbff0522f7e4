# shellcheck shell=bash
# What the window checks of this folder share, sourced after tests/support/check_run.sh:
#   probe VERB ARG...            window_probe.py (see there)
#   geometry_of WINDOW           "X Y WIDTH HEIGHT" of an X window, as the X server has it
#   remembered NAME              the window state the last run of program NAME left, on one line
#   until_shows WINDOW IMAGE CHECK...
#                                captures the window until CHECK passes on it (5 s at most)
#   ended_with PID               waits for the program to end (10 s at most); its exit status in
#                                $status ("still running" when it did not end)
here=${here:?}
probe() { python3 "$here/window_probe.py" "$@"; }

geometry_of() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    # shellcheck disable=SC2153 # X, Y, WIDTH and HEIGHT come from xdotool's --shell output
    echo "$X $Y $WIDTH $HEIGHT"
}

remembered() { tr '\n' ' ' 2>/dev/null <"$XDG_STATE_HOME/$1/window"; }

until_shows() {
    local window=$1 image=$2
    shift 2
    for _ in $(seq 50); do
        probe capture "$window" "$image" && probe "$@" "$image" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

status=""
ended_with() {
    ended_within "$1" 100 2>/dev/null
    status=$?
    [ "$status" = 124 ] && status="still running"
}
