#!/usr/bin/env bash
# Both programs played in real windows from the keyboard alone: Tab, Shift+Tab and Space sent
# with xdotool to the focused window, the mouse never over it, each page held against the
# headless host's picture of the same keys (the pointer, moved by the keys, is in both).
# Plumwick from the opening page to question 3 answered; Snarlgate from the intro to question 1
# answered and "next".
#   keyboard_check.sh PLUMW10 SNARLGT
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/check_run.sh
. "$here/../../../support/check_run.sh"
begin_window_check keyboard_check 241 290
plumw10=$(realpath "$1")
snarlgt=$(realpath "$2")

# keys_of KEYS...: xdotool's names for the script's ("Tab", "Shift+Tab", "Space").
keys_of() {
    local key
    for key in "$@"; do
        case $key in
            Shift+Tab) printf '%s ' shift+Tab ;;
            Space) printf '%s ' space ;;
            *) printf '%s ' "$key" ;;
        esac
    done
}

# The right answers' letters, from the banks the programs were built with: question N's.
plumwick_right() { awk -F, -v n="$1" '$1 == n { getline; getline; getline; getline; getline; gsub(/"/, ""); print; exit }' "$here/../../../../plumw10/bank/questions.txt"; }

# play PROGRAM TITLE SCRIPT: the headless reference of SCRIPT's pictures, then the program in a
# window with the same keys: each "key" line sent, each "snap" compared, "idle" lines a pause
# for the page to build.
play() {
    local program=$1 title=$2 script=$3 window line
    rm -rf "$work/headless"
    "$program" --headless "$script" --out "$work/headless" >/dev/null 2>&1 ||
        { fail "$title: the headless reference run failed"; return; }
    fresh_home "$title"
    # Far from where the window opens: no motion reaches it, and the driver's pointer is the keys'.
    xdotool mousemove 1279 1023
    "$program" --scaling nearest >"$work/$title.out" 2>"$work/$title.err" &
    program_pid=$!
    window=$(window_of "$title") || { fail "$title: no window"; stop_program; return; }
    xdotool windowfocus --sync "$window"
    sleep 1.5  # the first page built and waiting
    while read -r line; do
        case $line in
            key\ *)
                # shellcheck disable=SC2046 # one xdotool name a key
                xdotool key --delay 150 $(keys_of "${line#key }")
                ;;
            # Time for the page to build and a tune to end: a pointer key pressed meanwhile would
            # act on the page before, where the headless script's waits for the next poll.
            idle\ *) sleep 2.5 ;;
            snap\ *)
                if shows_headless "$window" "${line#snap }" 50; then pass "$title: ${line#snap } by keys"; else
                    fail "$title: the window does not show the headless ${line#snap } after the same keys"; fi
                ;;
        esac
    done <"$script"
    stop_program
}

# Plumwick: "next" is the first place after the pointer at the middle of the screen; from
# "next", Tab goes to "exit" and then round to "a"; from an option, "beep" and then "next".
cd "$work" || exit 1
{
    echo "key Tab"
    echo "key Space"
    echo "idle 3"
    for number in 1 2 3; do
        letter=$(plumwick_right "$number")
        tabs=$((2 + $(printf '%d' "'$letter") - $(printf '%d' "'a")))
        for _ in $(seq "$tabs"); do echo "key Tab"; done
        echo "key Space"
        echo "idle 3"
        echo "snap answered$number"
        [ "$number" -lt 3 ] && printf 'key Tab\nkey Tab\nkey Space\nidle 3\n'
    done
} >"$work/plumwick.script"
play "$plumw10" Plumwick "$work/plumwick.script"

# Snarlgate: each page's first poll comes before its wait tells its places (an idle line in the
# script); from beside "next" on the intro, Shift+Tab goes to it; from below the answers Tab
# comes round to "EXIT" and then "a"; from the answer, "next" follows.
snarlgate_right=$(sed -n 8p "$here/../../../../snarlgt/bank/items.txt" | tr -d '"')
{
    printf 'idle 1\nkey Shift+Tab\nkey Space\nidle 1\n'
    tabs=$((2 + $(printf '%d' "'$snarlgate_right") - $(printf '%d' "'a")))
    for _ in $(seq "$tabs"); do echo "key Tab"; done
    printf 'key Space\nidle 1\nsnap answered\nkey Tab\nkey Space\nidle 1\nsnap question2\n'
} >"$work/snarlgate.script"
play "$snarlgt" Snarlgate "$work/snarlgate.script"

finish_check "both programs played by keys in the window"
