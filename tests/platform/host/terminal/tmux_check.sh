#!/usr/bin/env bash
# Plays plumw10 in a real terminal: a detached tmux session, mouse reports and keys sent as
# the terminal would send them, the pane's text and modes read back.
#   tmux_check.sh PLUMW10 [SNARLGT]
# PLUMW10 is the plumw10 program to play; SNARLGT, which ctest passes to every host check, is
# not played (Snarlgate needs the graphics screen, which a terminal cannot show). A page that
# does not appear fails its check like any other; the terminal's restore is checked on every
# run. A line a check, then the number that failed; status 1 when any did, 2 for bad usage.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/check_run.sh
. "$here/../../../support/check_run.sh"
# shellcheck source=tmux_server.sh
. "$here/tmux_server.sh"

program_argument "usage: tmux_check.sh PLUMW10 [SNARLGT]" "$@"

if ! command -v tmux >/dev/null; then
    echo "FAIL: tmux is needed for this check (Debian package tmux)"
    exit 1
fi

begin_tmux_check tmux_check
# Rows and columns below are the screen's own; the pane's are offset by the margin.

# --- looking at the pane ---
screen() { tm capture-pane -p -t quiz; }
coloured_screen() { tm capture-pane -p -e -t quiz; }
pane_row() { screen | sed -n "${1}p"; }
row() { pane_row $(($1 + margin_rows)); }
pane_flag() { tm display-message -p -t quiz "#{$1}"; }
shows() { screen | grep -qF -- "$1"; }
row_has() { row "$1" | grep -qF -- "$2"; }
running() { [ "$(pane_flag alternate_on)" = 1 ]; }
ended() { [ "$(pane_flag alternate_on)" = 0 ] && screen | grep -qx "EXIT=[0-9]*"; }

# --- the person at the terminal ---
# shellcheck disable=SC2046 # one argument a byte
send_bytes() { tm send-keys -t quiz -H $(printf '%s' "$1" | od -An -tx1); }
# click_pane COLUMN ROW: the pointer goes to that cell of the pane, the left button goes down
# and up (SGR reports, sent together as a terminal sends a quick click).
click_pane() { send_bytes $'\e[<35;'"$1;$2M"$'\e[<0;'"$1;$2M"$'\e[<0;'"$1;$2m"; }
click() { click_pane $(($1 + margin_columns)) $(($2 + margin_rows)); }  # a cell of the screen
program_pid() { pgrep -P "$(pane_flag pane_pid)" | head -n 1; }

# start_quiz OPTIONS [ENVIRONMENT...]: runs plumw10 with OPTIONS in the pane's shell (which
# has no display), the terminal's settings recorded before and after it.
start_quiz() {
    local options=$1
    shift
    tm send-keys -t quiz -l "clear; printf '\\033]2;the shell\\007'; stty -g > $work/before; env $* $plumw10 $options; echo EXIT=\$?; stty -g > $work/after"
    tm send-keys -t quiz Enter
    wait_for 10 running
}

# check_clean_end LABEL [STATUS]: the program is over, with STATUS (0 unless given), and the
# terminal as it was before it, its title too.
check_clean_end() {
    local want=${2:-0}
    if ! wait_for 30 ended; then
        fail "$1: the program did not end (alternate screen $(pane_flag alternate_on))"
        local pid
        pid=$(program_pid)
        [ -n "$pid" ] && kill -KILL "$pid"
        wait_for 5 ended
        tm send-keys -t quiz -l "stty sane; clear"
        tm send-keys -t quiz Enter
        return
    fi
    wait_for 5 test -s "$work/after"
    local problems=""
    screen | grep -qx "EXIT=$want" || problems+=" exit status $(screen | grep -x 'EXIT=[0-9]*'), not $want"
    [ "$(pane_flag pane_title)" = "the shell" ] || problems+=" title '$(pane_flag pane_title)' left"
    cmp -s "$work/before" "$work/after" || problems+=" terminal settings changed"
    [ "$(pane_flag cursor_flag)" = 1 ] || problems+=" cursor hidden"
    for mode in mouse_any_flag mouse_button_flag mouse_standard_flag mouse_sgr_flag; do
        [ "$(pane_flag "$mode")" = 0 ] || problems+=" $mode still on"
    done
    [ "$(pane_flag wrap_flag)" = 1 ] || problems+=" line wrapping off"
    wait_for 5 sh -c "tmux -L '$tmux_socket' capture-pane -p -t quiz | grep -q '^ready> *\$'" || problems+=" no shell prompt"
    if [ -z "$problems" ]; then
        pass "$1: exit status $want, terminal restored (settings, screen, cursor, mouse, wrapping, title)"
    else
        fail "$1:$problems"
    fi
    rm -f "$work/before" "$work/after"
}

check_modes_entered() {
    local problems=""
    [ "$(pane_flag cursor_flag)" = 0 ] || problems+=" cursor shown"
    [ "$(pane_flag mouse_sgr_flag)" = 1 ] || problems+=" no SGR mouse reports"
    [ "$(pane_flag mouse_any_flag)" = 1 ] || problems+=" no motion reports"
    wait_for 5 sh -c "[ \"\$(tmux -L '$tmux_socket' display-message -p -t quiz '#{pane_title}')\" = Plumwick ]" ||
        problems+=" title '$(pane_flag pane_title)'"
    if [ -z "$problems" ]; then pass "$1: alternate screen, hidden cursor, SGR mouse with motion, title Plumwick"; else fail "$1:$problems"; fi
}

opening_page_shown() { row_has 2 "P l u m w i c k" && row_has 22 "(click 'next' to continue)"; }
quiz_frame_shown() {
    row_has 4 "│  a  ║" && row_has 13 "│  d  ║" && row_has 22 "jump" && row_has 22 "copy" && ! shows "(click 'next'"
}
question_shown() { row_has 16 "Click  a,b,c, or d"; }
verdict_shown() { row_has 16 "C O R R E C T" || row_has 16 "W R O N G"; }

# A shell of its own, with a home and desktop folders of its own and a prompt to look for, in
# a terminal larger than 80 x 25.
tm new-session -d -s quiz -x 100 -y 30 \
    "env -i HOME=$work XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config PATH=$PATH TERM=screen-256color PS1='ready> ' bash --norc --noprofile"
wait_for 10 sh -c "tmux -L '$tmux_socket' capture-pane -p -t quiz | grep -q '^ready>'" || { fail "the shell did not start"; exit 1; }

# --- run 1: the pages by mouse, true colour, ended with "exit" ---
if start_quiz "--terminal --mute" COLORTERM=truecolor; then
    check_modes_entered "run 1"
    if wait_for 5 opening_page_shown; then
        pass "opening page: 'P l u m w i c k' at the top, '(click 'next' to continue)'"
        if [ -z "$(pane_row 1 | tr -d ' ')$(pane_row 2 | tr -d ' ')" ] && pane_row 4 | grep -q '^          P l u m w i c k' &&
            ! coloured_screen | sed -n 1p | grep -q $'\e\\[.*48;'; then
            pass "centred in a 100 x 30 terminal, with a blank margin"
        else
            fail "not centred with a blank margin: '$(pane_row 1)' / '$(pane_row 4)'"
        fi
        if coloured_screen | grep -qF "48;2;170;170;170"; then pass "true colour: light grey background"; else
            fail "true colour: no light grey (170,170,170) background in the pane"; fi
        click 5 22
        if wait_for 10 quiz_frame_shown; then
            pass "quiz frame after a click on 'next'"
            if wait_for 5 question_shown; then
                click 5 4
                if wait_for 10 verdict_shown; then
                    pass "judged answer: $(row 16 | grep -oE 'C O R R E C T|W R O N G')"
                else
                    fail "no verdict on row 16 after a click on 'a': '$(row 16)'"
                fi
            else
                fail "no question page: no 'Click  a,b,c, or d' on row 16"
                screen
            fi
        else
            fail "no quiz frame after a click on 'next'"
            screen
        fi
        # In the margin right of "exit" (columns 71-80, rows 21-23): the pointer keeps to column
        # 80, so the click counts there.
        click_pane 97 $((22 + margin_rows))
    else
        fail "no opening page: no 'P l u m w i c k' on row 2; ending the run with SIGTERM"
        screen
        kill -TERM "$(program_pid)"
    fi
    check_clean_end "run 1 (exit)"
else
    fail "run 1: plumw10 --terminal did not take the terminal over"
    screen
fi

# --- run 2: 256 colours, no sound device, a terminal made too small and large again, Ctrl+C ---
if start_quiz "--terminal" SDL_AUDIODRIVER=dummy; then
    if coloured_screen | grep -qF "48;5;248"; then pass "256 colours without COLORTERM: light grey is entry 248"; else
        fail "256 colours: no background of entry 248 in the pane"; fi
    tm resize-window -t quiz -x 60 -y 20
    if wait_for 5 shows "Please make this terminal at least 80 x 25"; then
        pass "a 60 x 20 terminal shows the request to enlarge it"
    else
        fail "no request to enlarge a 60 x 20 terminal"
        screen
    fi
    tm resize-window -t quiz -x 100 -y 30
    if wait_for 5 sh -c "! tmux -L '$tmux_socket' capture-pane -p -t quiz | grep -q 'Please make'"; then
        if opening_page_shown; then pass "enlarged again: the page is redrawn"; else
            fail "enlarged again: the request is gone, but the opening page is not redrawn"; fi
    else
        fail "the request stays after the terminal is large again"
    fi
    # Ctrl+C reaches the program as a key; with no trap armed on the opening page it ends it.
    shows "no sound device" && fail "a line for standard error showed in the picture"
    send_bytes $'\x03'
    check_clean_end "run 2 (Ctrl+C)"
    if screen | grep -qx "plumw10: no sound device, so Plumwick plays without sound"; then
        pass "the line for standard error (no sound device) shows once the terminal is back"
    else
        fail "no 'no sound device' line after the run"
        screen
    fi
else
    fail "run 2: plumw10 --terminal did not take the terminal over"
fi

# --- runs 3 to 5: with no option and no display the terminal is taken; ended from outside, the
# terminal is put back and the run dies by the signal (the shell sees 128 + its number); the
# page waits first until its polls sleep with no limit, which only a signal or a key ends ---
for signal in TERM:143 HUP:129 INT:130; do
    if start_quiz --mute; then
        sleep 1.5
        kill "-${signal%:*}" "$(program_pid)"
        if [ "${signal%:*}" = INT ]; then
            # A job killed by SIGINT stops the shell's list as Ctrl+C would: the status is
            # asked for at the prompt that follows.
            wait_for 10 sh -c "[ \"\$(tmux -L '$tmux_socket' display-message -p -t quiz '#{alternate_on}')\" = 0 ] &&
                tmux -L '$tmux_socket' capture-pane -p -t quiz | grep -q '^ready> *\$'"
            tm send-keys -t quiz -l "echo EXIT=\$?; stty -g > $work/after"
            tm send-keys -t quiz Enter
        fi
        check_clean_end "SIG${signal%:*}" "${signal#*:}"
    else
        fail "SIG$signal run: plumw10 --terminal did not take the terminal over"
    fi
done

# --- runs 6 and 7: paused from outside and by Ctrl+Z, taken up again with the shell's fg ---
# The shell reports the stop as the program's status and writes the settings it finds then;
# the taken-up program's own status comes from fg.
fg_ended() { [ "$(pane_flag alternate_on)" = 0 ] && screen | grep -qx "FG=[0-9]*"; }
for pause in "kill -TSTP" "Ctrl+Z"; do
if start_quiz "--terminal --mute"; then
    pid=$(program_pid)
    if [ "$pause" = "Ctrl+Z" ]; then
        wait_for 5 opening_page_shown
        send_bytes $'\x1a'
    else
        kill -TSTP "$pid"
    fi
    if wait_for 5 test -s "$work/after" && cmp -s "$work/before" "$work/after" &&
        [ "$(pane_flag alternate_on)" = 0 ] && [ "$(pane_flag cursor_flag)" = 1 ] &&
        [ "$(pane_flag mouse_sgr_flag)" = 0 ]; then
        pass "paused ($pause): the shell has its terminal back as it was"
    else
        fail "paused ($pause): the terminal was not given back to the shell as it was"
    fi
    rm -f "$work/after"
    tm send-keys -t quiz -l "fg; echo FG=\$?; stty -g > $work/after"
    tm send-keys -t quiz Enter
    if wait_for 5 running && [ "$(pane_flag mouse_sgr_flag)" = 1 ] && [ "$(pane_flag cursor_flag)" = 0 ]; then
        if wait_for 5 opening_page_shown; then pass "taken up again ($pause): modes entered, page redrawn"; else
            fail "taken up again ($pause): modes entered, but the opening page is not redrawn"; fi
    else
        fail "taken up again ($pause): the modes are not entered again"
    fi
    kill -TERM "$pid"
    if wait_for 10 fg_ended && wait_for 5 test -s "$work/after" && screen | grep -qx "FG=143" &&
        cmp -s "$work/before" "$work/after" && [ "$(pane_flag cursor_flag)" = 1 ] &&
        [ "$(pane_flag mouse_sgr_flag)" = 0 ]; then
        pass "paused by $pause, taken up, SIGTERM: status 143, terminal restored"
    else
        fail "paused by $pause, taken up, SIGTERM: $(screen | grep -x 'FG=[0-9]*'), alternate screen $(pane_flag alternate_on)"
    fi
    rm -f "$work/before" "$work/after"
else
    fail "pause by $pause: plumw10 --terminal did not take the terminal over"
fi
done

# --- run 8: the keyboard alone on a terminal that reports no mouse (the Linux console's name):
# Tab and Space from the opening page to question 3 answered, then "exit"; the note after the
# run says the keyboard plays ---
# The right answer's letter of question N, from the bank the program was built with.
right_letter() { awk -F, -v n="$1" '$1 == n { for (i = 0; i < 5; i++) getline; gsub(/"/, ""); print; exit }' "$here/../../../../plumw10/bank/questions.txt"; }
tabs() { for _ in $(seq "$1"); do send_bytes $'\t'; sleep 0.1; done; }
# The Linux console has no alternate screen: the run shows itself by its opening page.
start_quiz "--terminal --mute" TERM=linux || true
if wait_for 5 opening_page_shown; then
    # "next" is the first place after the pointer at the middle of the screen.
    tabs 1
    send_bytes ' '
    wait_for 10 question_shown || fail "keyboard: no question page after Tab and Space on the opening page"
    sleep 0.5
    for number in 1 2 3; do
        letter=$(right_letter "$number")
        # From "next", Tab goes to "exit" and then round to "a".
        tabs $((2 + $(printf '%d' "'$letter") - $(printf '%d' "'a")))
        send_bytes ' '
        if wait_for 10 sh -c "tmux -L '$tmux_socket' capture-pane -p -t quiz | sed -n $((16 + margin_rows))p | grep -qF 'C O R R E C T'" &&
            row_has 1 "$number."; then
            pass "keyboard: question $number answered right"
        else
            fail "keyboard: question $number not answered right: '$(row 1)' / '$(row 16)'"
        fi
        sleep 3  # the verdict's tune: a key meanwhile would act on the page before
        # From the option, "beep" and then "next"; after the third, on to "exit".
        if [ "$number" -lt 3 ]; then
            tabs 2
            send_bytes ' '
            wait_for 10 row_has 1 "$((number + 1))." || fail "keyboard: no question $((number + 1))"
            sleep 0.5
        else
            row_has 23 "Correct  3" || fail "keyboard: the score is not 'Correct  3': '$(row 23)'"
            tabs 5
            send_bytes ' '
        fi
    done
else
    fail "keyboard: no opening page with TERM=linux"
    kill -TERM "$(program_pid)"
fi
check_clean_end "keyboard run (exit by Space)"
if screen | tr -d '\n' | grep -qF "the keyboard plays: Tab and Shift+Tab move"; then
    pass "the note after the run: no mouse reports came, the keyboard plays"
else
    fail "no note after the run that the keyboard plays"
    screen
fi

finish_check "all terminal checks passed"
