#!/usr/bin/env bash
# Pages build at the machine's pace in a real window, and clicks are taken as a player or a
# tool makes them: Snarlgate's riddle read with presses of a hand's length (one page each), a
# picture caught while a page builds, and clicks whose press and release come together
# (xdotool click) on Snarlgate's "next" and "EXIT" and on a Plumwick answer.
#   drawing_pace_check.sh PLUMW10 SNARLGT
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/check_run.sh
. "$here/../../../support/check_run.sh"
begin_window_check drawing_pace_check 191 240 dummy
plumw10=$(realpath "$1")
snarlgt=$(realpath "$2")
probe() { python3 "$here/window_probe.py" "$@"; }

# The headless host's pictures of the same pages, as references.
cat >"$work/riddle.script" <<'EOF'
snap intro
move 40 180
down left
up left
key j
key 3
key 8
key Enter
idle 2
move 20 51
down left
idle 1
up left
move 40 123
down left
up left
snap riddle
move 40 180
hold 150
snap reveal
move 40 180
hold 150
snap page1
hold 150
snap page2
hold 150
snap page3
EOF
"$snarlgt" --headless "$work/riddle.script" --out "$work/headless" >/dev/null 2>&1 ||
    { echo "drawing_pace_check: the headless reference run failed"; exit 1; }
for page in intro riddle reveal page1 page2 page3; do
    [ -f "$work/headless/$page.png" ] || { echo "drawing_pace_check: no headless $page.png"; exit 1; }
done

# A home of the check's own (the window remembers its place there), and the picture repeated
# pixel for pixel, so the window's pages can be held against the headless host's.
fresh_home run

# --------------------------------------------------------------- Snarlgate's riddle
"$snarlgt" --scaling nearest >"$work/snarlgt.out" 2>"$work/snarlgt.err" &
program_pid=$!
window=$(window_of Snarlgate) || { echo "FAIL: no window titled Snarlgate"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/WINDOW_/')"
point() {  # X Y: the window point in the middle of screen pixel X, Y
    echo $(((2 * $1 + 1) * WINDOW_WIDTH / 640)) $(((2 * $2 + 1) * WINDOW_HEIGHT / 400))
}
# shellcheck disable=SC2046
press() {  # X Y: a press of a hand's length, 120 ms, on screen pixel X, Y
    xdotool mousemove --window "$window" $(point "$1" "$2") mousedown 1 sleep 0.12 mouseup 1
}
shows() { shows_headless "$window" "$1" 30; }  # PAGE: the headless host's PAGE (3 s at most to finish it)

sleep 1.5  # the intro page builds in 0.9 s
press 20 179  # the intro's "next"
sleep 1
xdotool windowfocus --sync "$window"
xdotool key j
sleep 0.3
xdotool type --delay 60 38
xdotool key Return
sleep 1.5
press 10 51  # answer "a"
sleep 0.8
press 20 123  # "next" of the judged page
shows riddle || fail "the riddle's first page after question 38"
press 20 180
shows reveal || fail "one press of 120 ms on the riddle's first page: the answer revealed"
press 20 180
shows page1 || fail "one press of 120 ms on the reveal's 'next': text page 1"

# Caught 0.2 s into a page, the picture is still building.
# shellcheck disable=SC2046 # X and Y, two arguments
xdotool mousemove --window "$window" $(point 20 180) mousedown 1 sleep 0.12 mouseup 1 sleep 0.08
probe capture "$window" "$work/building.png"
differ=$(python3 "$here/page_compare.py" "$work/building.png" "$work/headless/page2.png")
[ "$differ" -gt 2000 ] || fail "0.2 s into text page 2 the window already showed the whole page ($differ pixels differ)"
shows page2 || fail "the next press of 120 ms: text page 2"

# A click whose press and release come together acts once. Caught as the page starts, the
# new background sweeps in from both edges over the cleared screen: the edges already lit,
# the middle still black.
python3 "$here/page_compare.py" --watch-sweep "$window" 3 &
watcher=$!
sleep 0.5
# shellcheck disable=SC2046 # X and Y, two arguments
xdotool mousemove --window "$window" $(point 20 180) click 1
wait "$watcher" || fail "a new page's background did not sweep in from both edges to the middle"
shows page3 || fail "xdotool click on 'next': text page 3"
sleep 1.5
shows page3 || fail "xdotool click on 'next' turned more than one page"
# shellcheck disable=SC2046 # X and Y, two arguments
xdotool mousemove --window "$window" $(point 295 11) click 1
ended_within "$program_pid" 50
status=$?
[ "$status" = 0 ] || fail "xdotool click on 'EXIT': snarlgt did not end with status 0 ($status)"
program_pid=""

# --------------------------------------------------------------- Snarlgate's events mid-page
# The intro page builds for 0.9 s. Resized while it builds, the window shows the page at its
# new size, still building; closed while it builds, the program ends at once.
"$snarlgt" --scaling nearest >>"$work/snarlgt.out" 2>>"$work/snarlgt.err" &
program_pid=$!
if window=$(window_of Snarlgate); then
    xdotool windowsize "$window" 1100 700
    sleep 0.1
    probe capture "$window" "$work/resized.png"
    probe close "$window"
    ended_within "$program_pid" 5
    status=$?
    [ "$status" = 0 ] || fail "closed while the intro builds: snarlgt did not end within 0.5 s with status 0 ($status)"
    [ "$(probe size "$work/resized.png")" = "1100 700" ] || fail "the window was not resized while the intro built"
    faults=$(probe graphics "$work/resized.png") || fail "the intro page building at the new size: $faults"
    differ=$(python3 "$here/page_compare.py" "$work/resized.png" "$work/headless/intro.png")
    [ "$differ" -gt 2000 ] || fail "the resize came after the intro was built ($differ pixels differ); nothing shown mid-page"
else
    fail "no second window titled Snarlgate"
fi
program_pid=""

# --------------------------------------------------------------- Plumwick's answer
"$plumw10" --scaling nearest >"$work/plumw10.out" 2>"$work/plumw10.err" &
program_pid=$!
if window=$(window_of Plumwick); then
    for _ in $(seq 50); do probe capture "$window" "$work/opening.png" && probe cell "$work/opening.png" 1 1 >/dev/null 2>&1 && break; sleep 0.1; done
    cell() { probe cell "$work/opening.png" "$1" "$2"; }
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(cell 5 22) click 1  # "next"
    sleep 0.5
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(cell 5 4) click 1  # answer "a"
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(cell 40 24)  # clear of every button
    answered=""
    for _ in $(seq 80); do
        probe capture "$window" "$work/answered.png" && probe buttons answered "$work/answered.png" >/dev/null 2>&1 &&
            { answered=yes; break; }
        sleep 0.1
    done
    if [ -z "$answered" ]; then
        probe buttons answered "$work/answered.png" | sed 's/^/  answered: /'
        fail "xdotool click on a Plumwick answer: judged, with every button raised again"
    fi
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(cell 75 22) click 1  # "exit"
    ended_within "$program_pid" 100
    status=$?
    [ "$status" = 0 ] || fail "xdotool click on Plumwick's 'exit': status $status"
else
    fail "no window titled Plumwick"
fi
program_pid=""

finish_check "pages build at the machine's pace and every click acted once"
