#!/usr/bin/env bash
# Plays plumw10 in tmux as each kind of terminal TERM can name, one opening page each: every
# byte it writes must come from that terminal's entry in the terminal database, and the page
# read back through tmux must show the page's text in the colours the terminal has (256, the
# Linux console's 8 with bold, none on a VT100). A terminal that cannot place the cursor is
# refused with one line.
#   terminfo_check.sh PLUMW10 [SNARLGT]
# SNARLGT, which ctest passes to every host check, is not played. A line a check, then the
# number that failed; status 1 when any did, 2 for bad usage.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/check_run.sh
. "$here/../../../support/check_run.sh"
# shellcheck source=tmux_server.sh
. "$here/tmux_server.sh"

program_argument "usage: terminfo_check.sh PLUMW10 [SNARLGT]" "$@"

begin_tmux_check terminfo_check
need_tools tmux python3
check=$here/terminfo_check.py
golden=$here/../../../plumw10/golden/opening_page.txt

screen() { tm capture-pane -p -t "$1"; }
pane_flag() { tm display-message -p -t "$1" "#{$2}"; }
opening_page_shown() { screen "$1" | sed -n "$((2 + margin_rows))p" | grep -qF "P l u m w i c k"; }
ended() { screen "$1" | grep -q "^EXIT=[0-9]*$"; }

# start TERM SESSION: plumw10 --terminal in a pane of its own with TERM, every byte the pane
# is sent kept in $work/SESSION.bytes from before the program starts.
start() {
    local home=$work/$2
    mkdir -p "$home"
    tm new-session -d -s "$2" -x 100 -y 30 "sh -c 'while [ ! -e $home/go ]; do sleep 0.05; done;
        env -i HOME=$home XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state XDG_CONFIG_HOME=$home/config \
        PATH=$PATH TERM=$1 $plumw10 --terminal --mute; echo EXIT=\$?; sleep 60'"
    tm pipe-pane -t "$2" -O "cat > $work/$2.bytes"
    touch "$home/go"
}

# What each terminal gets: the alternate screen (1 or 0), the mouse reports ("sgr" with
# motion, "click" for the button reports alone, "none"), the program's title (1 or 0), and
# the lines after the run that say how its colours were shown and, where it reports no mouse,
# that the keyboard plays ("" for none).
terminals=(
    "xterm-256color 1 sgr 1"
    "screen-256color 1 sgr 1"
    "tmux-256color 1 sgr 1"
    "linux 0 click 0"
    "vt100 0 none 0 plumw10: this terminal (TERM=vt100) has no colours, so Plumwick shows light backgrounds in reverse video and bright text in boldplumw10: no mouse reports came from this terminal; the keyboard plays: Tab and Shift+Tab move the pointer between the buttons, the arrow keys move it, Space clicks"
)
n=0
for terminal in "${terminals[@]}"; do
    read -r term alternate mouse title note <<<"$terminal"
    n=$((n + 1))
    session=t$n
    start "$term" "$session"
    if ! wait_for 10 opening_page_shown "$session"; then
        fail "TERM=$term: no opening page"
        screen "$session"
        continue
    fi
    tm capture-pane -e -p -N -t "$session" >"$work/$session.pane"
    if python3 "$check" pane "$term" "$work/$session.pane" "$golden" "$margin_columns" "$margin_rows"; then
        pass "TERM=$term: the opening page's text and colours as the terminal shows them"
    else
        failures=$((failures + 1))
    fi
    problems=""
    [ "$(pane_flag "$session" alternate_on)" = "$alternate" ] || problems+=" alternate screen $(pane_flag "$session" alternate_on)"
    case $mouse in
        sgr) modes="0 1 1" ;;
        click) modes="1 0 0" ;;
        *) modes="0 0 0" ;;
    esac
    # tmux keeps one of the report modes, the last asked for: all motion for the xterm set.
    shown="$(pane_flag "$session" mouse_standard_flag) $(pane_flag "$session" mouse_all_flag) $(pane_flag "$session" mouse_sgr_flag)"
    [ "$shown" = "$modes" ] || problems+=" mouse modes (standard, motion, SGR) $shown"
    titled=0
    [ "$(pane_flag "$session" pane_title)" = Plumwick ] && titled=1
    [ "$titled" = "$title" ] || problems+=" title '$(pane_flag "$session" pane_title)'"
    if [ -z "$problems" ]; then
        pass "TERM=$term: alternate screen $alternate, mouse reports $mouse, title $title"
    else
        fail "TERM=$term:$problems"
    fi

    tm send-keys -t "$session" -H 03  # Ctrl+C ends the run
    if ! wait_for 10 ended "$session"; then
        fail "TERM=$term: Ctrl+C did not end the run"
        continue
    fi
    tm pipe-pane -t "$session"
    problems=""
    screen "$session" | grep -qx "EXIT=0" || problems+=" $(screen "$session" | grep EXIT=)"
    notes=$(screen "$session" | tr -d '\n' | grep -o "plumw10: .*EXIT" | sed 's/ *EXIT$//')
    [ "$notes" = "$note" ] || problems+=" the note after the run reads '$notes', not '$note'"
    [ "$alternate" = 1 ] || ! screen "$session" | grep -qF "P l u m w i c k" || problems+=" the last picture left on the terminal"
    if [ -z "$problems" ]; then
        pass "TERM=$term: ended by Ctrl+C${note:+, with its notes}"
    else
        fail "TERM=$term:$problems"
    fi
    if python3 "$check" bytes "$term" "$work/$session.bytes"; then
        pass "TERM=$term: every sequence written is one of the entry's"
    else
        failures=$((failures + 1))
    fi
    tm kill-session -t "$session"
done

# The check itself tells the terminals apart: the Linux console's colours are not a VT100's.
if python3 "$check" bytes vt100 "$work/t4.bytes" >/dev/null; then
    fail "the byte check passes the Linux console's colours on a VT100"
fi

start dumb dumb
if wait_for 10 ended dumb; then
    tm pipe-pane -t dumb
    refusal="plumw10: this terminal (TERM=dumb) cannot place the cursor"
    if screen dumb | grep -qx "EXIT=1" && [ "$(screen dumb | grep -c .)" = 2 ] && screen dumb | grep -qxF "$refusal" &&
        ! grep -q $'\e' "$work/dumb.bytes"; then
        pass "TERM=dumb: refused with one line and status 1, and no escape sequence"
    else
        fail "TERM=dumb: not refused with '$refusal' and status 1 alone:"
        screen dumb
    fi
else
    fail "TERM=dumb: the run did not end"
fi

finish_check "plumw10 takes each terminal by its entry"
