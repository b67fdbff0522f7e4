# shellcheck shell=bash
# The run of a shell check or benchmark (tests/*/*.sh, bench/*.sh): a folder of its own, its
# failures counted and reported the same way, and, for those that open windows, a virtual X
# display of its own and a home of its own for each program run, so that nothing a check does
# reaches the machine's display, its user's files, or another check running beside it.
# Sourced after `set -u`:
#   # shellcheck source=../support/check_run.sh
#   . "$here/../support/check_run.sh"
#
#   begin_run NAME          the check (or benchmark) NAME begins: sets work (a fresh folder),
#                           failures (0), program_pid and xvfb_pid (none yet); at exit the
#                           program is ended, then what on_end named runs, then the display
#                           is ended and work removed (XVFB_CHECK_KEEP_ALL: its PNGs copied
#                           there first). INT and TERM end the run with status 1.
#   on_end FUNCTION         FUNCTION runs at exit, after the program has been ended
#   program_argument USAGE ARG...
#                           a check's arguments, PLUMW10 [SNARLGT]: sets plumw10 to the first;
#                           says USAGE ("usage: NAME ...") on standard error and exits with
#                           status 2 unless there are one or two and the first can be run
#   need_tools TOOL...      ends the run with status 1 unless every TOOL is a command
#   need_executable FILE HINT
#                           ends the run with status 1, saying HINT, unless FILE can be run
#   begin_window_check NAME FIRST LAST [disk|dummy]
#                           begin_run NAME, need_tools Xvfb xdotool python3, a private display
#                           from FIRST..LAST and the window environment (disk unless told)
#   start_private_display FIRST LAST [DEPTH]
#                           a virtual X display of the first free number from FIRST to LAST,
#                           1280 x 1024 at DEPTH bits (24 unless told): sets DISPLAY (exported)
#                           and xvfb_pid; ends the run with status 1, with the server's log,
#                           when none starts
#   window_environment disk|dummy
#                           what every window run here wants: SDL's audio driver (disk: no
#                           sound device, as SDL never opens it; dummy: a device that plays to
#                           nowhere), no leak checks of the display libraries in a sanitized
#                           build, and X11 rather than Wayland
#   fresh_home NAME         HOME and XDG folders of their own under work/NAME
#   window_of TITLE         waits for the program's visible window titled TITLE (10 s at
#                           most), prints its id
#   shows_headless WINDOW PAGE TENTHS
#                           whether the window shows the headless host's picture
#                           work/headless/PAGE.png (at most 400 pixels differ, page_compare.py)
#                           within TENTHS tenths of a second; if not, the window's last picture
#                           is kept as work/not-PAGE.png and the count said
#   ended_within PID TENTHS whether the program ends within TENTHS tenths of a second: its
#                           exit status, else 124
#   stop_program            ends the program of program_pid, if any, waits for it and forgets
#                           it
#   fail TEXT, pass TEXT    says FAIL: TEXT (counted in failures) or ok: TEXT
#   finish_check TEXT       ends the run: status 0 saying NAME: TEXT when nothing failed, else
#                           status 1 with the count and the PNGs of work kept in
#                           XVFB_CHECK_KEEP (by default /tmp/NAME_last)

begin_run() {
    check_name=$1
    work=$(mktemp -d)
    failures=0
    program_pid=""
    xvfb_pid=""
    end_hooks=()
    trap end_run EXIT
    trap 'exit 1' INT TERM
}

on_end() { end_hooks+=("$1"); }

program_argument() {
    local usage=$1 name=${1#usage: }
    name=${name%% *}
    shift
    if [ $# -lt 1 ] || [ $# -gt 2 ]; then
        echo "$usage" >&2
        exit 2
    fi
    if [ ! -x "$1" ] || [ -d "$1" ]; then
        echo "$name: $1 is not a program to run; $usage" >&2
        exit 2
    fi
    # shellcheck disable=SC2034 # the check that sourced this runs it
    plumw10=$1
}

end_run() {
    local hook
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    for hook in "${end_hooks[@]}"; do "$hook"; done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    [ -n "${XVFB_CHECK_KEEP_ALL:-}" ] && cp "$work"/*.png "$XVFB_CHECK_KEEP_ALL"/ 2>/dev/null
    # What a run started may still be writing as it goes (a terminal's shell, say).
    rm -rf "$work" 2>/dev/null || { sleep 0.5; rm -rf "$work"; }
}

need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$check_name: $tool is not installed"; exit 1; }
    done
}

need_executable() {
    if [ ! -x "$1" ] || [ -d "$1" ]; then
        echo "$check_name: no $1 ($2)"
        exit 1
    fi
}

begin_window_check() {
    begin_run "$1"
    need_tools Xvfb xdotool python3
    start_private_display "$2" "$3"
    window_environment "${4:-disk}"
}

# -noreset: every xdotool call is a client, and without it the server resets whenever the
# last client leaves.
start_private_display() {
    local n log="$work/xvfb.log"
    for n in $(seq "$1" "$2"); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -noreset -nolisten tcp -screen 0 "1280x1024x${3:-24}" >"$log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        if [ -e "/tmp/.X11-unix/X$n" ]; then
            export DISPLAY=":$n"
            return 0
        fi
        kill "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    done
    echo "$check_name: no free X display from :$1 to :$2"
    cat "$log" 2>/dev/null
    exit 1
}

window_environment() {
    case $1 in
        disk) export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/disk-audio.raw" ;;
        *) export SDL_AUDIODRIVER="$1" ;;
    esac
    # The display libraries that SDL loads and unloads again keep a few allocations to the
    # end, which the leak checker can then no longer name or suppress. Leaks of the
    # project's own code are the unit and headless tests' to find.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    unset WAYLAND_DISPLAY
}

# So that no run finds the window state, screenshots or drive C of another (or of the
# machine's user).
fresh_home() {
    local base="$work/$1"
    mkdir -p "$base/home" "$base/state" "$base/config" "$base/data"
    export HOME="$base/home" XDG_STATE_HOME="$base/state" XDG_CONFIG_HOME="$base/config" XDG_DATA_HOME="$base/data"
}

window_of() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

check_run_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
shows_headless() {
    local differ="" compare="$check_run_folder/../platform/host/sdl"
    for _ in $(seq "$3"); do
        python3 "$compare/window_probe.py" capture "$1" "$work/shown.png" &&
            differ=$(python3 "$compare/page_compare.py" "$work/shown.png" "$work/headless/$2.png") &&
            [ "$differ" -le 400 ] && return 0
        sleep 0.1
    done
    cp "$work/shown.png" "$work/not-$2.png" 2>/dev/null
    echo "  $differ pixels differ from the headless $2" >&2
    return 1
}

ended_within() {
    for _ in $(seq "$2"); do
        kill -0 "$1" 2>/dev/null || { wait "$1"; return $?; }
        sleep 0.1
    done
    return 124
}

stop_program() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    program_pid=""
}

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

pass() { echo "ok: $*"; }

finish_check() {
    if [ "$failures" -gt 0 ]; then
        local keep=${XVFB_CHECK_KEEP:-/tmp/${check_name}_last} pictures=""
        if compgen -G "$work/*.png" >/dev/null; then
            mkdir -p "$keep" && cp "$work"/*.png "$keep"/ && pictures="; pictures kept in $keep"
        fi
        echo "$check_name: $failures failed$pictures"
        exit 1
    fi
    echo "$check_name: $1"
    exit 0
}
