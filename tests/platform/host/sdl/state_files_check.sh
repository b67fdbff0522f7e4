#!/usr/bin/env bash
# The files the window reads for itself, made hostile, in real runs on a virtual X display: a
# FIFO, and a link to /dev/zero, at the window's state, at the renderer's verdict and at the
# desktop's user-dirs.dirs (read at F12). Each run shows its page as it would without the
# file, its screenshots go where they would without it, it says once that the file is
# ignored, and SIGTERM ends it within 2 s with status 143.
#   state_files_check.sh PLUMW10 [SNARLGT]
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/check_run.sh
. "$here/../../../support/check_run.sh"
begin_window_check state_files_check 191 240
# The renderer's verdict is read only when no renderer is asked for.
unset SDL_RENDER_DRIVER
plumw10=$(realpath "$1")
probe() { python3 "$here/window_probe.py" "$@"; }

# shows WINDOW IMAGE: captures the window until it shows anything but black (5 s at most).
shows() {
    for _ in $(seq 50); do
        probe capture "$1" "$2" && probe shows "$2" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# shots: how many screenshots the pictures folder holds.
shots() { compgen -G "$HOME/Pictures/plumw10-*.png" | wc -l; }

# screenshot WINDOW: F12 with the pointer on the window; whether one more screenshot appears
# in the pictures folder within 3 s.
screenshot() {
    local before
    before=$(shots)
    xdotool mousemove --window "$1" 100 100
    xdotool key --clearmodifiers F12
    for _ in $(seq 30); do
        [ "$(shots)" -gt "$before" ] && return 0
        sleep 0.1
    done
    return 1
}

# hostile_run PLACE KIND: plumw10 with a KIND (fifo, zero) at PLACE (window, renderer,
# user-dirs).
hostile_run() {
    local what="$1 as a $2" place failed_before=$failures
    fresh_home "$1-$2"
    mkdir -p "$XDG_STATE_HOME/plumwick" "$HOME/Pictures"
    case $1 in
        window) place=$XDG_STATE_HOME/plumwick/window ;;
        renderer) place=$XDG_STATE_HOME/plumwick/renderer ;;
        user-dirs) place=$XDG_CONFIG_HOME/user-dirs.dirs ;;
    esac
    case $2 in
        fifo) mkfifo "$place" ;;
        zero) ln -s /dev/zero "$place" ;;
    esac
    local errors="$work/$1-$2.err"
    (cd "$work/$1-$2" && exec "$plumw10") >/dev/null 2>"$errors" &
    program_pid=$!
    if window=$(window_of Plumwick) && shows "$window" "$work/$1-$2.png"; then
        # Read at each screenshot, said at the first only.
        if [ "$1" = user-dirs ]; then
            screenshot "$window" && screenshot "$window" ||
                fail "$what: F12 wrote no screenshot in ~/Pictures ($(shots) there)"
        fi
        kill -TERM "$program_pid"
        ended_within "$program_pid" 20
        local status=$?
        [ "$status" = 143 ] || fail "$what: SIGTERM ended the run with status $status within 2 s, not 143 (124: still running)"
        local said
        said=$(grep -cF "plumw10: ignoring $place: " "$errors")
        [ "$said" = 1 ] || fail "$what: said $said times that it is ignored"
    else
        fail "$what: no page in the window"
    fi
    kill -KILL "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    program_pid=""
    [ "$failures" = "$failed_before" ] || sed "s/^/  standard error: /" "$errors"
}

for place in window renderer user-dirs; do
    for kind in fifo zero; do
        hostile_run "$place" "$kind"
    done
done

finish_check "passed"
