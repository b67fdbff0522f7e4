#!/usr/bin/env bash
# The window's renderer probe in real runs on a virtual X display, whose OpenGL is Mesa's
# llvmpipe: a start with nothing asked leaves a verdict of software for the next start, from a
# child process that is gone once it has answered, timed out, or the run has ended; a
# remembered OpenGL verdict makes the next start draw with SDL's OpenGL renderer (which, seeing
# llvmpipe draw it, leaves software for the one after); a start that OpenGL takes down leaves
# no OpenGL verdict; a verdict holds for a week; a renderer the player asks for runs no probe.
#   renderer_probe_check.sh PLUMW10 [SNARLGT]
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/check_run.sh
. "$here/../../../support/check_run.sh"
begin_window_check renderer_probe_check 141 190
need_tools ps
unset SDL_RENDER_DRIVER
plumw10=$(realpath "$1")
probe() { python3 "$here/window_probe.py" "$@"; }

verdict() { cat "$XDG_STATE_HOME/plumwick/renderer" 2>/dev/null; }
# Whether the run draws with OpenGL: a GL driver (Mesa's is swrast_dri.so here) in its memory.
uses_opengl() { grep -q '_dri\.so' "/proc/$program_pid/maps"; }
children() { ps -o pid= --ppid "$program_pid" | tr -d ' '; }
# Processes of this home started as the probe, whoever's children they are now.
probes_left() {
    local environ
    grep -lsxz 'PCQUIZ_RENDERER_PROBE=1' /proc/[0-9]*/environ | while read -r environ; do
        grep -qsxz "HOME=$HOME" "$environ" && echo "${environ//[^0-9]/}"
    done
}

# launch NAME [OPTIONS...]: plumw10 started in a fresh home (unless NAME is "again").
launch() {
    [ "$1" = again ] || fresh_home "$1"
    shift
    "$plumw10" "$@" >/dev/null 2>>"$work/plumw10.err" &
    program_pid=$!
}

# shown: waits for the window (10 s at most); its id in $window.
shown() {
    window=$(window_of Plumwick) && return 0
    fail "plumw10: no window"
    stop_program
    return 1
}

start() { launch "$@" && shown; }

# finish WHAT: the window closed, the run ended with status 0 within 3 s and no probe left.
finish() {
    probe close "$window"
    local status
    ended_within "$program_pid" 30
    status=$?
    [ "$status" = 0 ] || { fail "$1: closed, plumw10 ended with status $status (124: still running)"; kill -KILL "$program_pid" 2>/dev/null; }
    program_pid=""
    local left
    mapfile -t left < <(probes_left)
    [ ${#left[@]} -eq 0 ] || { fail "$1: the probe is still there after the run (${left[*]})"; kill -KILL "${left[@]}"; }
}

# until_verdict SECONDS: waits for the probe's verdict file.
until_verdict() {
    for _ in $(seq $(($1 * 10))); do
        [ -n "$(verdict)" ] && return 0
        sleep 0.1
    done
    return 1
}

# catch_probe [TIMES]: stops the probe's child as soon as it is there (a probe that never
# answers), looking from the program's start (TIMES looks, 15 ms or so each); its number in
# $caught.
catch_probe() {
    caught=""
    for _ in $(seq "${1:-500}"); do
        caught=$(children | head -1)
        [ -n "$caught" ] && { kill -STOP "$caught"; return 0; }
    done
    return 1
}

# A first start: software, and llvmpipe found for the next one; the probe's child reaped.
if start first; then
    until_verdict 5 || fail "a first start left no verdict"
    [[ "$(verdict)" =~ ^software\ .*llvmpipe ]] || fail "a first start's verdict is '$(verdict)', not software for llvmpipe"
    uses_opengl && fail "a first start draws with OpenGL"
    [ -z "$(children)" ] || fail "a child of plumw10 is left after the probe: $(children)"
    finish "a first start"
fi

# A remembered OpenGL verdict: the start draws through OpenGL, sees for itself that llvmpipe
# draws it and leaves a verdict of software, with no probe.
if start opengl-verdict; then finish "setting up"; fi
echo "opengl Test Card" >"$XDG_STATE_HOME/plumwick/renderer"
launch again
catch_probe 60 && fail "a remembered OpenGL verdict: a probe ran (process $caught)"
if shown; then
    uses_opengl || fail "a remembered OpenGL verdict: the start does not draw with OpenGL"
    [[ "$(verdict)" =~ ^software\ .*llvmpipe ]] || fail "an OpenGL verdict drawn by llvmpipe now: '$(verdict)', not software"
    finish "a remembered OpenGL verdict"
fi

# A remembered OpenGL verdict whose OpenGL takes the start down (a graphics driver gone bad
# since: here Mesa finds no driver, and the display's error ends the program as OpenGL
# starts): the next start does not try OpenGL again on the old verdict's word.
fresh_home broken-driver
mkdir -p "$XDG_STATE_HOME/plumwick"
echo "opengl Test Card" >"$XDG_STATE_HOME/plumwick/renderer"
LIBGL_DRIVERS_PATH=/nonexistent "$plumw10" >/dev/null 2>"$work/broken-driver.err" &
program_pid=$!
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program_pid" 2>/dev/null; then
    # It lived on (its OpenGL fell back): nothing to see here.
    shown && finish "a start with a broken graphics driver"
else
    wait "$program_pid"
    program_pid=""
    [[ "$(verdict)" == opengl* ]] && fail "a start that OpenGL took down left the verdict '$(verdict)'"
    if start again; then
        uses_opengl && fail "the start after one that OpenGL took down draws with OpenGL again"
        finish "the start after one that OpenGL took down"
    fi
fi

# A verdict is taken for a week without a probe, and probed again after it.
echo "software Old Card" >"$XDG_STATE_HOME/plumwick/renderer"
if start again; then
    sleep 1
    [ "$(verdict)" = "software Old Card" ] || fail "a fresh verdict was probed again: '$(verdict)'"
    finish "a fresh verdict"
fi
touch -d '8 days ago' "$XDG_STATE_HOME/plumwick/renderer"
if start again; then
    for _ in $(seq 50); do [ "$(verdict)" != "software Old Card" ] && break; sleep 0.1; done
    [[ "$(verdict)" =~ ^software\ .*llvmpipe ]] || fail "a week-old verdict was not probed again: '$(verdict)'"
    finish "a week-old verdict"
fi

# A probe that never answers: killed after its time, and its verdict is software.
launch silent
if ! catch_probe; then
    fail "a probe that never answers: no probe seen"
    stop_program
elif shown; then
    until_verdict 8 || fail "a probe that never answers left no verdict"
    [[ "$(verdict)" == software* ]] || fail "a probe that never answers: '$(verdict)', not software"
    [ -e "/proc/$caught" ] && fail "a probe that never answers is still there (process $caught)"
    finish "a probe that never answered"
fi

# The run ends while the probe runs: it does not wait for it, and leaves neither it nor a
# verdict behind.
launch cut-short
if ! catch_probe; then
    fail "a run closed during its probe: no probe seen"
    stop_program
elif shown; then
    finish "a run closed during its probe"
    [ -e "/proc/$caught" ] && fail "the probe of a run closed during it is still there (process $caught)"
    [ -z "$(verdict)" ] || fail "a probe cut short left the verdict '$(verdict)'"
fi

# A renderer the player asks for: no probe.
for asked in "--renderer software" "SDL_RENDER_DRIVER=software" "SDL_RENDER_DRIVER=opengl"; do
    name=${asked//[^a-zA-Z]/-}
    if [[ "$asked" == --* ]]; then
        # shellcheck disable=SC2086
        start "$name" $asked
    else
        export "${asked?}"
        start "$name"
        unset SDL_RENDER_DRIVER
    fi && {
        sleep 1
        [ -z "$(verdict)" ] || fail "with $asked a probe ran: '$(verdict)'"
        finish "with $asked"
    }
done

if grep -v "^plumw10: no sound device, so Plumwick plays without sound\$" "$work/plumw10.err" | grep -q .; then
    sed 's/^/  /' "$work/plumw10.err"
    fail "plumw10 wrote to standard error"
fi
finish_check "the renderer probe passed in real windows"
