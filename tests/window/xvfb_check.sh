#!/usr/bin/env bash
# Both programs in real windows on a virtual X display: found by their titles, clicked with
# real pointer events, checked from what the X server shows, and ended with status 0.
#   xvfb_check.sh PLUMW10 SNARLGT
set -u
plumw10=$(realpath "$1")
snarlgt=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
probe() { python3 "$here/window_probe.py" "$@"; }

for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || { echo "xvfb_check: $tool is not installed"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    [ -n "${XVFB_CHECK_KEEP_ALL:-}" ] && cp "$work"/*.png "$XVFB_CHECK_KEEP_ALL"/ 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# shellcheck source=private_display.sh
. "$here/private_display.sh"
start_private_display 90 140 "$work/xvfb.log" || { echo "xvfb_check: no free X display"; cat "$work/xvfb.log"; exit 1; }
# No sound device is wanted here; the programs must find that out quietly.
export SDL_AUDIODRIVER=dummy
# In a sanitized build: the display libraries that SDL loads and unloads again keep a few
# allocations to the end, which the leak checker can then no longer name or suppress. Leaks
# of the project's own code are the unit and headless tests' to find.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset WAYLAND_DISPLAY

window_of() {  # NAME: waits for the program's window, prints its id
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# until_shows WINDOW IMAGE CHECK...: captures the window until CHECK passes on it (5 s at most).
until_shows() {
    local window=$1 image=$2
    shift 2
    for _ in $(seq 50); do
        probe capture "$window" "$image" && probe "$@" "$image" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

click_cell() {  # WINDOW IMAGE COLUMN ROW: a real left click in the middle of a text cell
    local point
    point=$(probe cell "$2" "$3" "$4") || return 1
    # Held as a hand holds it: a click whose press and release come in the same instant is
    # seen by a polling loop as a release before the press.
    # shellcheck disable=SC2086
    xdotool mousemove --window "$1" $point sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
}

park_pointer() {  # WINDOW IMAGE: the pointer to an empty place, clear of every button
    local point
    point=$(probe cell "$2" 40 24)
    # shellcheck disable=SC2086
    xdotool mousemove --window "$1" $point
}

# shows_page WINDOW IMAGE PAGE: with the pointer parked, the page's buttons show (5 s at most).
shows_page() {
    for _ in $(seq 50); do
        probe capture "$1" "$2" && probe cell "$2" 1 1 >/dev/null 2>&1 && break
        sleep 0.1
    done
    park_pointer "$1" "$2"
    until_shows "$1" "$2" buttons "$3"
}

status=""
ended_with() {  # PID: waits for the program to end (10 s at most); its exit status in $status
    status="still running"
    for _ in $(seq 100); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            status=$?
            return 0
        fi
        sleep 0.1
    done
}

# ------------------------------------------------------------------ Plumwick
cd "$work"
"$plumw10" >"$work/plumw10.out" 2>"$work/plumw10.err" &
program_pid=$!
if window=$(window_of Plumwick); then
    read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
    [ "$width" = 720 ] && [ "$height" = 540 ] || fail "Plumwick window is ${width}x${height}, not 720x540 (the text screen at 4:3)"

    if shows_page "$window" "$work/opening.png" opening; then

        # The program's own screenshot, F12, into the current folder.
        xdotool key --clearmodifiers F12
        for _ in $(seq 30); do compgen -G "$work/plumw10-*.png" >/dev/null && break; sleep 0.1; done
        shot=$(compgen -G "$work/plumw10-*.png" | head -1)
        if [ -z "$shot" ]; then
            fail "F12 wrote no screenshot"
        else
            [ "$(probe size "$shot")" = "720 400" ] || fail "screenshot is $(probe size "$shot"), not 720 400"
            grep -q "screenshot written to $shot" "$work/plumw10.err" || fail "F12 did not say where the screenshot went"
        fi

        click_cell "$window" "$work/opening.png" 5 22  # "next": columns 3-12, rows 21-23
        if ! shows_page "$window" "$work/quiz_frame.png" quiz; then
            probe buttons quiz "$work/quiz_frame.png" | sed 's/^/  quiz frame: /'
            fail "the quiz frame's nine buttons after 'next'"
        fi
        # An answer: judged at once, then its tune in the foreground while the release of the
        # click is counted, so that "a" is raised again when the tune is over.
        click_cell "$window" "$work/quiz_frame.png" 5 4  # "a": columns 3-8, rows 3-5
        park_pointer "$window" "$work/quiz_frame.png"
        for _ in $(seq 3); do
            until_shows "$window" "$work/answered.png" buttons answered && break
        done
        probe buttons answered "$work/answered.png" | sed 's/^/  answered: /' | grep . &&
            fail "the answer to the first question, with its buttons raised again after the tune"

        # Typing at a prompt: "jump", a number typed and echoed, Enter, the question unanswered.
        click_cell "$window" "$work/quiz_frame.png" 65 22  # "jump": columns 61-70, rows 21-23
        park_pointer "$window" "$work/quiz_frame.png"
        xdotool windowfocus --sync "$window"
        sleep 0.3
        xdotool type --delay 50 12
        until_shows "$window" "$work/jump_typed.png" typed 47 23 2 ||
            { probe typed 47 23 2 "$work/jump_typed.png" | sed 's/^/  jump prompt: /'; fail "the typed number echoed at the jump prompt"; }
        xdotool key Return
        until_shows "$window" "$work/jumped.png" buttons unanswered ||
            { probe buttons unanswered "$work/jumped.png" | sed 's/^/  after the jump: /'; fail "question 12 shown unanswered after the jump"; }
        click_cell "$window" "$work/quiz_frame.png" 75 22  # "exit": columns 71-80, rows 21-23
    else
        probe buttons opening "$work/opening.png" | sed 's/^/  opening page: /'
        fail "the opening page's buttons"
    fi
else
    fail "no window titled Plumwick"
fi
ended_with "$program_pid"
[ "$status" = 0 ] || { fail "plumw10 ended with status $status after 'exit'"; kill "$program_pid" 2>/dev/null; }
program_pid=""

# Keys reach the program through the window: Enter waiting when the quiz frame is built ends
# the run. Once the frame is built, Ctrl+Break and Ctrl+C with Num Lock on are swallowed (only
# their exact flag bytes are trapped: Ctrl+Break is extended, 0xA4, where Ctrl+Scroll Lock
# would be 0x24, which is not), and plain Ctrl+C breaks off.
keys_run() {  # DESCRIPTION, then what to do once the opening page shows (a function)
    "$plumw10" >>"$work/plumw10.out" 2>>"$work/plumw10.err" &
    program_pid=$!
    if window=$(window_of Plumwick) && shows_page "$window" "$work/keys.png" opening; then
        xdotool windowfocus --sync "$window"
        "$2"
    else
        fail "$1: no opening page"
    fi
    ended_with "$program_pid"
    [ "$status" = 0 ] || { fail "$1: plumw10 ended with status $status"; kill "$program_pid" 2>/dev/null; }
    program_pid=""
}

enter_then_next() {
    xdotool key Return
    click_cell "$window" "$work/keys.png" 5 22
}
keys_run "Enter before 'next'" enter_then_next

break_keys() {
    click_cell "$window" "$work/keys.png" 5 22
    shows_page "$window" "$work/keys_frame.png" quiz || fail "no quiz frame for the break keys"
    xdotool key Num_Lock
    xdotool key ctrl+Pause
    xdotool key ctrl+c
    sleep 0.5
    kill -0 "$program_pid" 2>/dev/null || fail "Ctrl+Break or Ctrl+C with Num Lock on the quiz frame ended the program"
    xdotool key Num_Lock
    xdotool key ctrl+c
}
keys_run "break keys" break_keys

# ------------------------------------------------------------------ Snarlgate
"$snarlgt" >"$work/snarlgt.out" 2>"$work/snarlgt.err" &
program_pid=$!
if window=$(window_of Snarlgate); then
    read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
    [ $((width * 3)) = $((height * 4)) ] && [ $((width % 320)) = 0 ] ||
        fail "Snarlgate window is ${width}x${height}, not a whole multiple of 320x240"
    if ! until_shows "$window" "$work/snarlgt.png" graphics; then
        probe graphics "$work/snarlgt.png" | sed 's/^/  intro page: /'
        fail "Snarlgate's intro page"
    fi
    sleep 1  # the intro page builds in 0.9 s before the program polls the pointer
    # Both buttons down: the program moves the driver's pointer to (160, 120), and the host
    # pointer follows it to the middle of screen pixel (80, 120).
    xdotool mousemove --window "$window" 700 300 sleep 0.2 mousedown 1 mousedown 3 sleep 0.3 mouseup 3 mouseup 1
    sleep 0.3
    eval "$(xdotool getmouselocation --shell)"
    eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/WINDOW_/')"
    want_x=$((WINDOW_X + (805 * width / 320 + 5) / 10))
    want_y=$((WINDOW_Y + (1205 * height / 200 + 5) / 10))
    if [ $((X - want_x)) -lt -2 ] || [ $((X - want_x)) -gt 2 ] || [ $((Y - want_y)) -lt -2 ] || [ $((Y - want_y)) -gt 2 ]; then
        fail "the host pointer at $X,$Y after the driver's move, not at $want_x,$want_y"
    fi

    # Resized by the player, the picture stays 4:3 and centred, with black bars.
    xdotool windowsize "$window" 1100 700
    if ! until_shows "$window" "$work/snarlgt_resized.png" graphics ||
        [ "$(probe size "$work/snarlgt_resized.png")" != "1100 700" ]; then
        probe graphics "$work/snarlgt_resized.png" | sed 's/^/  resized: /'
        fail "Snarlgate's picture in a window resized to 1100x700"
    fi
    # The window's close button ends the program as EXIT does.
    probe close "$window"
else
    fail "no window titled Snarlgate"
fi
ended_with "$program_pid"
[ "$status" = 0 ] || { fail "snarlgt ended with status $status after the close button"; kill "$program_pid" 2>/dev/null; }
program_pid=""

# Without a mouse driver the programs end before their window shows; what they wrote on the
# text screen reaches the terminal instead.
for program in "$plumw10" "$snarlgt"; do
    name=$(basename "$program")
    timeout 20 "$program" --no-mouse >"$work/$name-nomouse.out" 2>"$work/$name-nomouse.err"
    status=$?
    [ "$status" = 0 ] || fail "$name --no-mouse ended with status $status"
    [ "$(cat "$work/$name-nomouse.out")" = "Mousedriver not installed." ] ||
        fail "$name --no-mouse printed '$(cat "$work/$name-nomouse.out")', not the driver message"
    ! grep -q . "$work/$name-nomouse.err" || fail "$name --no-mouse wrote to standard error"
done

# Nothing but the screenshot's note on standard error: no driver chatter.
for program in plumw10 snarlgt; do
    if grep -v "screenshot written to" "$work/$program.err" | grep -q .; then
        sed 's/^/  /' "$work/$program.err"
        fail "$program wrote to standard error"
    fi
done

if [ "$failures" -gt 0 ]; then
    mkdir -p "${XVFB_CHECK_KEEP:-/tmp/xvfb_check_last}"
    cp "$work"/*.png "${XVFB_CHECK_KEEP:-/tmp/xvfb_check_last}/" 2>/dev/null
    echo "xvfb_check: $failures failed; pictures kept in ${XVFB_CHECK_KEEP:-/tmp/xvfb_check_last}"
    exit 1
fi
echo "xvfb_check: both programs passed in real windows"
