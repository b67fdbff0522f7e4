# Sourced: starts a virtual X display of our own on the first free number of a range.
#   start_private_display FIRST LAST LOG   sets DISPLAY (exported) and xvfb_pid, or returns 1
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
