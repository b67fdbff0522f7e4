#!/usr/bin/env bash
# The page spoken through a real speech-dispatcher of the check's own: Plumwick in a terminal
# (tmux, as the Linux console) and Snarlgate in a window (Xvfb), played by keyboard with
# --speak: the page as it settles, the place the pointer moves to, question 1 after "next",
# the verdict alone after an answer, F9 stopping speech and F9 again saying the page whole;
# and with no speech service, the one line that says so and the run playing on.
#   speech_check.sh PLUMW10 SNARLGT
# The service's synthesizer is a shell command that appends the text it is given to a file:
# no sound card, X server or D-Bus is needed. A line a check, then the number that failed;
# status 1 when any did, 2 for bad usage.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/check_run.sh
. "$here/../../../support/check_run.sh"
# shellcheck source=../terminal/tmux_server.sh
. "$here/../terminal/tmux_server.sh"

program_argument "usage: speech_check.sh PLUMW10 SNARLGT" "$@"
plumw10=$(realpath "$1")
snarlgt=$(realpath "${2:-}")
[ -x "$snarlgt" ] || { echo "usage: speech_check.sh PLUMW10 SNARLGT" >&2; exit 2; }

begin_tmux_check speech_check
need_tools speech-dispatcher tmux Xvfb xdotool

# --- the speech service: its own home, configuration, log and socket under work ---
speech=$work/speech
spoken=$speech/spoken.txt
mkdir -p "$speech/home" "$speech/conf/modules" "$speech/log"
echo "default_driver=null" >"$speech/home/.libao"  # libao's null driver: no sound card
cat >"$speech/conf/speechd.conf" <<'EOF'
AudioOutputMethod "libao"
AddModule "generic" "sd_generic" "generic.conf"
DefaultModule generic
EOF
# $DATA is the text, quoted by the module for the shell; its own language settings pass the
# text on as UTF-8 and split it at no sentence end (it still cuts a long text into parts, which
# spoken_since joins again).
cat >"$speech/conf/modules/generic.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' '\$DATA' >> $spoken"
GenericDelimiters "\\t"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "en"
EOF
: >"$spoken"
stop_speech_service() { [ -s "$speech/pid" ] && kill "$(cat "$speech/pid")" 2>/dev/null; }
on_end stop_speech_service
HOME=$speech/home speech-dispatcher -d -C "$speech/conf" -L "$speech/log" -S "$speech/sock" -P "$speech/pid" -t 0 \
    -l 5 >"$speech/daemon.out" 2>&1
if ! wait_for 10 test -S "$speech/sock" -a -s "$speech/pid"; then
    fail "the speech service did not start"
    cat "$speech/daemon.out" "$speech"/log/* 2>/dev/null | tail -20
    finish_check "unreachable"
fi

# --- what was said: the text given to the service since MARK (a size of the file), its
# lines and parts joined by single blanks ---
mark() { stat -c %s "$spoken"; }
spoken_since() { tail -c +$(($1 + 1)) "$spoken" | tr '\n' ' ' | tr -s ' '; }
said_since() { spoken_since "$1" | grep -qF -- "$2"; }
# said_within SECONDS MARK TEXT
said_within() { wait_for "$1" said_since "$2" "$3"; }

# ------------------------------------------------------------------ Plumwick in a terminal
screen() { tm capture-pane -p -t quiz; }
joined_screen() { tm capture-pane -p -J -t quiz; }  # a line the pane wrapped as one
row() { screen | sed -n "$(($1 + margin_rows))p"; }
row_has() { row "$1" | grep -qF -- "$2"; }
# The Linux console has no second screen: a run's end is the status the shell prints.
ended() { screen | grep -qx "EXIT=[0-9]*"; }
# shellcheck disable=SC2046 # one argument a byte
send_bytes() { tm send-keys -t quiz -H $(printf '%s' "$1" | od -An -tx1); }
# F9 as xterm and the Linux console send it (the terminal database's kf9 for both).
f9() { send_bytes $'\e[20~'; }
keys() { local key; for key in "$@"; do tm send-keys -t quiz "$key"; sleep 0.1; done; }
opening_page_shown() { row_has 2 "P l u m w i c k"; }
question_shown() { row_has 1 "$1." && row_has 16 "Click  a,b,c, or d"; }
verdict_shown() { row_has 16 "C O R R E C T" || row_has 16 "W R O N G"; }
# The question's first row as page text: blanks in a row as one, the number before it left.
question_words() { row 1 | sed 's/^ *[0-9]*\. *//; s/  */ /g; s/ *$//'; }
verdict_said() { spoken_since "$1" | grep -qE "C ?O ?R ?R ?E ?C ?T|W ?R ?O ?N ?G"; }

# start_quiz OPTIONS [ENVIRONMENT...]: plumw10 OPTIONS in the pane's shell, standard error
# held by the terminal host until the terminal is given back, then shown in the pane; whether
# the opening page shows.
start_quiz() {
    local options=$1
    shift
    tm send-keys -t quiz -l "clear; env $* $plumw10 --terminal --mute $options; echo EXIT=\$?"
    tm send-keys -t quiz Enter
    wait_for 10 opening_page_shown
}
end_quiz() {  # LABEL: the run ended with status 0
    if wait_for 10 ended && screen | grep -qx "EXIT=0"; then pass "$1: ended with status 0"; else
        fail "$1: did not end with status 0: $(screen | grep -x 'EXIT=[0-9]*')"
        tm send-keys -t quiz C-c
    fi
}

# As the Linux console: no mouse reports come, the keyboard plays. A sanitized build's leak
# checker keeps its suppressions (libspeechd's own leak where no service answers).
sanitizer="${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS}"
tm new-session -d -s quiz -x 100 -y 30 \
    "env -i HOME=$work XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config PATH=$PATH TERM=linux $sanitizer PS1='ready> ' bash --norc --noprofile"
wait_for 10 sh -c "tmux -L '$tmux_socket' capture-pane -p -t quiz | grep -q '^ready>'" || { fail "the shell did not start"; exit 1; }

# --- run 1: --speak with the service ---
at=$(mark)
if start_quiz --speak SPEECHD_ADDRESS="unix_socket:$speech/sock"; then
    if said_within 5 "$at" "Fed up of those quizzes where the questions were JUST TOO HARD!"; then
        pass "terminal: the opening page is said as it settles"
    else
        fail "terminal: the opening page was not said: '$(spoken_since "$at")'"
    fi
    # The first place after the pointer (the middle of the screen) is "next".
    at=$(mark)
    keys Tab
    if said_within 5 "$at" "next"; then pass "terminal: Tab says the place it moves to"; else
        fail "terminal: Tab said '$(spoken_since "$at")', not 'next'"; fi
    at=$(mark)
    keys Space
    if wait_for 10 question_shown 1 && words=$(question_words) && [ -n "$words" ] && said_within 5 "$at" "$words"; then
        pass "terminal: after 'next', question 1 is said: '$words'"
    else
        fail "terminal: question 1 ('$(question_words)') was not said after 'next': '$(spoken_since "$at")'"
    fi
    # From "next", Tab goes to "exit", then round to "a".
    keys Tab Tab
    at=$(mark)
    keys Space
    if wait_for 10 verdict_shown && wait_for 5 verdict_said "$at"; then
        if said_since "$at" "$words"; then fail "terminal: the verdict came with the question said again"; else
            pass "terminal: after 'a', the verdict alone is said: '$(spoken_since "$at" | cut -c1-60)...'"; fi
    else
        fail "terminal: no verdict said after 'a': '$(spoken_since "$at")'"
    fi
    # F9 stops speech: question 2 comes unsaid ("beep", then "next" follow the option).
    f9
    sleep 0.3
    at=$(mark)
    keys Tab Tab Space
    if wait_for 10 question_shown 2; then
        sleep 1.5
        if [ -z "$(spoken_since "$at" | tr -d ' ')" ]; then pass "terminal: F9 stops speech"; else
            fail "terminal: after F9, '$(spoken_since "$at")' was still said"; fi
        at=$(mark)
        f9
        if said_within 5 "$at" "$(question_words)" && said_since "$at" "Correct"; then
            pass "terminal: F9 again says the page whole, the score too"
        else
            fail "terminal: F9 again said '$(spoken_since "$at")'"
        fi
    else
        fail "terminal: no question 2 after 'next' by keyboard"
    fi
    # From "next", Tab goes to "exit".
    keys Tab Space
    end_quiz "terminal run with speech"
    screen | grep -q "no speech service" && fail "terminal: the service was there, yet 'no speech service' was said"
else
    fail "terminal: plumw10 --terminal --speak showed no opening page"
    screen
fi

# --- run 2: --speak with no service at the address: one line, and the run plays on ---
tm send-keys -t quiz -l "clear"
tm send-keys -t quiz Enter
nobody=$work/nobody.sock
at=$(mark)
if start_quiz --speak SPEECHD_ADDRESS="unix_socket:$nobody"; then
    keys Tab Space
    if wait_for 10 question_shown 1; then pass "no service: the quiz plays on"; else fail "no service: no question 1"; fi
    f9  # looks for the service again, and says so again
    keys Tab Tab Space
    wait_for 10 verdict_shown || fail "no service: no verdict after 'a'"
    # Shift+Tab from "a", the first place, comes round to "exit".
    keys BTab Space
    end_quiz "terminal run without a service"
    line="plumw10: no speech service (Can't connect to unix socket $nobody: No such file or directory), so Plumwick plays without speech"
    count=$(joined_screen | grep -cxF "$line")
    if [ "$count" = 2 ]; then pass "no service: said in one line at the start and at F9"; else
        fail "no service: the line came $count times, not 2:"
        joined_screen | grep "speech" | sed 's/^/  /'
    fi
    [ -z "$(spoken_since "$at" | tr -d ' ')" ] || fail "no service: something reached the check's service"
else
    fail "no service: plumw10 --terminal --speak showed no opening page"
    screen
fi

# ------------------------------------------------------------------ Snarlgate in a window
start_private_display 241 290
window_environment disk
fresh_home snarlgate
# The bank's question 1 as the page shows it: its first line.
first_line=$(sed -n '1s/^"\(.*\)"$/\1/p' "$here/../../../../snarlgt/bank/items.txt")
at=$(mark)
SPEECHD_ADDRESS="unix_socket:$speech/sock" "$snarlgt" --speak >"$work/snarlgt.out" 2>"$work/snarlgt.err" &
program_pid=$!
if window=$(window_of Snarlgate); then
    xdotool windowfocus --sync "$window"
    if said_within 10 "$at" "All of these questions are meant to trick you."; then
        pass "window: the intro is said once it is drawn"
    else
        fail "window: the intro was not said: '$(spoken_since "$at")'"
    fi
    # From the pointer beside "next", Shift+Tab goes to it.
    at=$(mark)
    xdotool key shift+Tab
    if said_within 5 "$at" "next"; then pass "window: Shift+Tab says 'next'"; else
        fail "window: Shift+Tab said '$(spoken_since "$at")'"; fi
    at=$(mark)
    xdotool key space
    if [ -n "$first_line" ] && said_within 10 "$at" "$first_line" && said_since "$at" "Answer:"; then
        pass "window: after 'next', question 1 is said: '$first_line'"
    else
        fail "window: question 1 ('$first_line') was not said after 'next': '$(spoken_since "$at")'"
    fi
    # From below the answers Tab comes round to "EXIT", then "a".
    xdotool key Tab sleep 0.1 key Tab
    at=$(mark)
    xdotool key space
    if said_within 10 "$at" "Answer: a"; then
        if said_since "$at" "$first_line"; then fail "window: the verdict came with the question said again"; else
            pass "window: after 'a', the verdict alone is said: '$(spoken_since "$at" | cut -c1-60)...'"; fi
    else
        fail "window: no verdict said after 'a': '$(spoken_since "$at")'"
    fi
    # F9: question 2 comes unsaid ("next" follows the answer); F9 again says it whole.
    xdotool key F9
    sleep 0.3
    at=$(mark)
    xdotool key Tab sleep 0.1 key space
    sleep 3
    if [ -z "$(spoken_since "$at" | tr -d ' ')" ]; then pass "window: F9 stops speech"; else
        fail "window: after F9, '$(spoken_since "$at")' was still said"; fi
    at=$(mark)
    xdotool key F9
    if said_within 5 "$at" "EXIT" && said_since "$at" "Answer:" && ! said_since "$at" "$first_line"; then
        pass "window: F9 again says the page, question 2, whole"
    else
        fail "window: F9 again said '$(spoken_since "$at")'"
    fi
    grep -q "speech" "$work/snarlgt.err" && fail "window: standard error says '$(grep speech "$work/snarlgt.err")'"
else
    fail "no window titled Snarlgate"
fi
stop_program

finish_check "the terminal and the window speak"
