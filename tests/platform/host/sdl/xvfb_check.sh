#!/usr/bin/env bash
# Both programs in real windows on a virtual X display: found by their titles, clicked with
# real pointer events, checked from what the X server shows, and ended with status 0.
#   xvfb_check.sh PLUMW10 SNARLGT
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/check_run.sh
. "$here/../../../support/check_run.sh"
# shellcheck source=window_checks.sh
. "$here/window_checks.sh"
plumw10=$(realpath "$1")
snarlgt=$(realpath "$2")

# No sound device is wanted here: Plumwick says so once; SDL's disk "device" counts as none
# (it is never opened, so its file never appears).
begin_window_check xvfb_check 90 140

# strokes_at WINDOW SCREEN WIDTH HEIGHT: the window resized, every thin line of the screen
# (the program's own screenshot) shows one fully lit row and at most one partly lit one.
strokes_at() {
    xdotool windowmove "$1" 0 0 windowsize "$1" "$3" "$4"  # all of it on the screen, to be read back
    for _ in $(seq 30); do
        probe capture "$1" "$work/strokes-$3x$4.png" && [ "$(probe size "$work/strokes-$3x$4.png")" = "$3 $4" ] &&
            probe strokes "$2" "$work/strokes-$3x$4.png" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    probe strokes "$2" "$work/strokes-$3x$4.png" | sed "s/^/  at $3x$4: /"
    fail "thin lines in a ${3}x$4 window are not one full row and at most one partial row"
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

# ------------------------------------------------------------------ Plumwick
cd "$work" || exit 1
fresh_home plumwick
# The desktop's pictures folder, named as the desktop writes it (read as text, never run).
mkdir -p "$HOME/Shots"
# shellcheck disable=SC2016 # $HOME is the desktop's to expand, as it writes it
echo 'XDG_PICTURES_DIR="$HOME/Shots"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
"$plumw10" >"$work/plumw10.out" 2>"$work/plumw10.err" &
program_pid=$!
if window=$(window_of Plumwick); then
    read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
    [ "$width" = 720 ] && [ "$height" = 540 ] || fail "Plumwick window is ${width}x${height}, not 720x540 (the text screen at 4:3)"

    if shows_page "$window" "$work/opening.png" opening; then

        # The program's own screenshot, F12, into the pictures folder; the title says so for
        # two seconds and standard error keeps the line.
        xdotool key --clearmodifiers F12
        for _ in $(seq 30); do compgen -G "$HOME/Shots/plumw10-*.png" >/dev/null && break; sleep 0.1; done
        shot=$(compgen -G "$HOME/Shots/plumw10-*.png" | head -1)
        if [ -z "$shot" ]; then
            fail "F12 wrote no screenshot in the pictures folder"
            compgen -G "$work/plumw10-*.png" >/dev/null && echo "  (it went to the current folder)"
        else
            [ "$(probe size "$shot")" = "720 400" ] || fail "screenshot is $(probe size "$shot"), not 720 400"
            grep -q "screenshot written to $shot" "$work/plumw10.err" || fail "F12 did not say where the screenshot went"
            title=$(xdotool getwindowname "$window")
            [ "$title" = "Plumwick — screenshot saved" ] || fail "the title after F12 is '$title'"
            sleep 2.3
            title=$(xdotool getwindowname "$window")
            [ "$title" = "Plumwick" ] || fail "the title two seconds after F12 is '$title', not 'Plumwick'"
            # The plain name is back as plain text too, for whatever reads the old name property.
            xdotool search --onlyvisible --name '^Plumwick$' | grep -qx "$window" ||
                fail "two seconds after F12 the window's old-style name no longer reads 'Plumwick'"
            # Sharp scaling, at the first size and larger ones.
            for size in "720 540" "960 720" "1280 960"; do
                # shellcheck disable=SC2086
                strokes_at "$window" "$shot" $size
            done
        fi
        # The size and place the run ends with are the next run's.
        xdotool windowsize "$window" 960 720 windowmove "$window" 50 60
        sleep 0.3
        shows_page "$window" "$work/opening.png" opening || fail "the opening page in the window made 960x720"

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
[ "$(remembered plumwick)" = "window 1 place 50 60 size 960 720 fullscreen no " ] ||
    fail "the window state after the run: '$(remembered plumwick)'"
[ "$(grep -c "no sound device" "$work/plumw10.err")" = 1 ] || fail "Plumwick did not say once that there is no sound device"
[ -e "$work/disk-audio.raw" ] && fail "SDL's disk driver was opened as a sound device"

# Keys reach the program through the window: Enter waiting when the quiz frame is built ends
# the run. Once the frame is built, Ctrl+Break and Ctrl+C with Num Lock on are swallowed (only
# their exact flag bytes are trapped: Ctrl+Break is extended, 0xA4, where Ctrl+Scroll Lock
# would be 0x24, which is not), and plain Ctrl+C breaks off.
keys_run() {  # DESCRIPTION, then what to do once the opening page shows (a function)
    "$plumw10" --mute >>"$work/plumw10.out" 2>>"$work/keys.err" &
    program_pid=$!
    if window=$(window_of Plumwick) && shows_page "$window" "$work/keys.png" opening; then
        # The window where the last run left it.
        [ "$(geometry_of "$window")" = "50 60 960 720" ] ||
            fail "$1: the window at $(geometry_of "$window"), not where the last run left it (50 60 960 720)"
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
grep -q . "$work/keys.err" && { sed 's/^/  /' "$work/keys.err"; fail "with --mute Plumwick wrote to standard error"; }

# A headless run never reads or writes the window's state.
printf 'idle 1\n' | "$plumw10" --headless - --out "$work/headless" >/dev/null 2>&1
[ "$(remembered plumwick)" = "window 1 place 50 60 size 960 720 fullscreen no " ] ||
    fail "a headless run changed the window state: '$(remembered plumwick)'"

# Full screen is remembered too (as the player switched it with Alt+Enter), and --fullscreen and
# --windowed decide for one run only. Ended from outside, the window is put back and its state
# kept, and the run dies by the signal; so it does after the page has waited long enough for its
# polls to sleep with no limit (SETTLE seconds).
signal_run() {  # OPTIONS SIGNAL EXPECTED-STATUS EXPECTED-FULLSCREEN [KEY] [SETTLE]
    # shellcheck disable=SC2086
    "$plumw10" $1 >/dev/null 2>>"$work/signals.err" &
    program_pid=$!
    # (With no window manager on this display, a full-screen window is not laid out as on a
    # desktop: only that the run takes it up and keeps it is looked at here.)
    if window=$(window_of Plumwick) && until_shows "$window" "$work/signal.png" shows; then
        if [ -n "${5:-}" ]; then
            xdotool windowfocus --sync "$window"
            xdotool key --clearmodifiers "$5"
            sleep 0.3
        fi
        [ -n "${6:-}" ] && sleep "$6"
        kill "-$2" "$program_pid"
        ended_with "$program_pid"
        [ "$status" = "$3" ] || fail "plumw10 $1 ended by SIG$2 with status $status, not $3"
        remembered plumwick | grep -q "fullscreen $4 " || fail "after plumw10 $1: '$(remembered plumwick)', not full screen $4"
    else
        fail "plumw10 $1: no picture in the window"
        kill "$program_pid" 2>/dev/null
        ended_with "$program_pid"
    fi
    program_pid=""
}
signal_run --fullscreen TERM 143 no  # for that run only
signal_run "" HUP 129 yes alt+Return     # the player's own switch is remembered
signal_run --windowed INT 130 yes
signal_run "" TERM 143 yes
signal_run --windowed TERM 143 yes "" 1.5
signal_run "" HUP 129 yes "" 1.5

# A remembered place on a display that is not there any more: the window comes onto this one.
printf 'window 1\nplace 5000 4000\nsize 720 540\nfullscreen no\n' >"$XDG_STATE_HOME/plumwick/window"
"$plumw10" >/dev/null 2>>"$work/signals.err" &
program_pid=$!
if window=$(window_of Plumwick); then
    read -r x y w h < <(geometry_of "$window")
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 1024 ] ||
        fail "a window remembered off the display opened at $x $y ${w}x$h"
    probe close "$window"
else
    fail "no window after a remembered place off the display"
fi
ended_with "$program_pid"
[ "$status" = 0 ] || fail "plumw10 ended with status $status after the close button"
program_pid=""

# ------------------------------------------------------------------ Snarlgate
fresh_home snarlgate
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
# Snarlgate writes no files: no drive folder anywhere in its home.
[ -z "$(find "$work/snarlgate" -name 'drive_c*')" ] || fail "Snarlgate made a drive folder: $(find "$work/snarlgate" -name 'drive_c*')"

# Snarlgate's options are its own: those for devices it lacks are refused in one line; the
# sound's and the clock's it takes, and its help says they change nothing.
"$snarlgt" --help >"$work/snarlgt-help.out" 2>&1
for option in --terminal --lpt1 --drive-c; do
    grep -q -- "$option" "$work/snarlgt-help.out" && fail "snarlgt --help offers $option"
done
grep -q -- "--mute  *accepted; Snarlgate makes no sound" "$work/snarlgt-help.out" ||
    fail "snarlgt --help does not say that --mute changes nothing"
for args in "--terminal" "--lpt1 $work/lpt1.txt" "--drive-c $work"; do
    # shellcheck disable=SC2086
    "$snarlgt" $args >/dev/null 2>"$work/refused.err"
    status=$?
    [ "$status" = 2 ] && [ "$(wc -l <"$work/refused.err")" = 1 ] ||
        fail "snarlgt $args: status $status, '$(cat "$work/refused.err")'"
done
# With nowhere to play, the message names what is missing, not options meant for tests.
for program in "$plumw10" "$snarlgt"; do
    env -u DISPLAY "$program" </dev/null >/dev/null 2>"$work/nowhere.err"
    status=$?
    [ "$status" = 1 ] && [ "$(wc -l <"$work/nowhere.err")" = 1 ] && ! grep -q -- "--headless" "$work/nowhere.err" ||
        fail "$(basename "$program") with no display: status $status, '$(cat "$work/nowhere.err")'"
done

# Without a mouse driver the programs end before their window shows; what they wrote on the
# text screen reaches the terminal instead.
for program in "$plumw10" "$snarlgt"; do
    name=$(basename "$program")
    fresh_home "$name-nomouse"
    timeout 20 "$program" --no-mouse --mute >"$work/$name-nomouse.out" 2>"$work/$name-nomouse.err"
    status=$?
    [ "$status" = 0 ] || fail "$name --no-mouse ended with status $status"
    [ "$(cat "$work/$name-nomouse.out")" = "Mousedriver not installed." ] ||
        fail "$name --no-mouse printed '$(cat "$work/$name-nomouse.out")', not the driver message"
    ! grep -q . "$work/$name-nomouse.err" || fail "$name --no-mouse wrote to standard error"
done

# Nothing but the screenshot's note and the missing sound device on standard error: no driver
# chatter; from the runs ended by signals, nothing at all.
for program in plumw10 snarlgt signals; do
    if grep -v "screenshot written to\|^plumw10: no sound device, so Plumwick plays without sound\$" "$work/$program.err" 2>/dev/null | grep -q .; then
        sed 's/^/  /' "$work/$program.err"
        fail "$program wrote to standard error"
    fi
done

finish_check "both programs passed in real windows"
