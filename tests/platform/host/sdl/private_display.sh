# Sourced by the checks and benchmarks that run the programs in real windows: a run folder of
# their own, a virtual X display of their own, and a home of their own.
#   begin_display_run                       sets work (a fresh folder), xvfb_pid and program_pid,
#                                           and ends the program and the display and removes
#                                           work at exit (XVFB_CHECK_KEEP_ALL: keep its PNGs)
#   start_private_display FIRST LAST LOG   sets DISPLAY (exported) and xvfb_pid, or returns 1
#   fresh_home NAME                        HOME and XDG folders of their own under work/NAME
#   window_of NAME                         waits for the program's window, prints its id
#   ended_within PID TENTHS                whether the program ends within TENTHS tenths of a
#                                          second: its exit status, else 124
#   fail TEXT                              says FAIL: TEXT and counts it in failures
# -noreset: every xdotool call is a client, and without it the server resets whenever the
# last client leaves.
start_private_display() {
    local n
    xvfb_pid=""
    for n in $(seq "$1" "$2"); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -noreset -nolisten tcp -screen 0 1280x1024x24 >"$3" 2>&1 &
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
    return 1
}

begin_display_run() {
    work=$(mktemp -d)
    xvfb_pid=""
    program_pid=""
    failures=0
    trap end_display_run EXIT
    trap 'exit 1' INT TERM
}

end_display_run() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    [ -n "${XVFB_CHECK_KEEP_ALL:-}" ] && cp "$work"/*.png "$XVFB_CHECK_KEEP_ALL"/ 2>/dev/null
    rm -rf "$work"
}

# So that no run finds the window state, screenshots or drive C of another (or of the
# machine's user).
fresh_home() {
    local base="$work/$1"
    mkdir -p "$base/home" "$base/state" "$base/config" "$base/data"
    export HOME="$base/home" XDG_STATE_HOME="$base/state" XDG_CONFIG_HOME="$base/config" XDG_DATA_HOME="$base/data"
}

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

window_of() {  # NAME: waits for the program's window, prints its id
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

ended_within() {  # PID TENTHS: whether the program ends within TENTHS tenths of a second
    for _ in $(seq "$2"); do
        kill -0 "$1" 2>/dev/null || { wait "$1"; return $?; }
        sleep 0.1
    done
    return 124
}
