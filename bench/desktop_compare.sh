#!/usr/bin/env bash
# What the two programs cost a desktop beside the floor, in one run: a bare SDL2 window of the
# same size that sleeps in SDL_WaitEvent (bench/desktop/floor_window.cpp). On a virtual X
# display of its own, each round launches plumw10, snarlgt and the floor, with no sound device
# and with a private PulseAudio null sink, and measures
#   launch to first picture   start of the process to the first damage on its window that
#                             leaves a picture that is not all black (bench/desktop/damage_probe)
#   idle CPU, wakeups         on the waiting first page: CPU time of all threads, and their
#                             voluntary + involuntary context switches, a second
#   peak memory               VmHWM at the end of the launch
#   click latency             XTest press to the first damage on the window, the button held
#                             80 ms as a player holds it: "next" on the first page and "a" on
#                             question 1, each window at its first size (plumw10 720 x 540,
#                             snarlgt 960 x 720), and the floor; against the goal of 1.5 x the
#                             floor + one present, a present being the floor showing a screen
#                             that changed all over, sharp-scaled in the program's first window
#                             by SDL's own filter (floor_window --present text|graphics), less
#                             the bare floor; beside the least a present can cost: a picture of
#                             the window's size changed all over, copied one for one (--present
#                             plain-text|plain-graphics)
#   first tone                with the null sink kept awake by a silent stream of the run's own,
#                             from the press on answer "a" on question 1, the sound device
#                             closed after the silence before it, to the first sound of its
#                             tune in the sink's monitor (bench/desktop/first_sound); beside a
#                             bare stream (pacat) from its start to its first sound there
# and plumw10 --terminal in tmux (beside `cat` in tmux, the terminal's floor), and a whole
# 88-question headless run with every tune (bench/data/all88.script) beside the same build's
# --version. The table gives the median of every figure over the rounds and the ratios to the
# floor and to a PC emulator's figures recorded earlier on this kind of machine (not measured).
#
#   bench/desktop_compare.sh [--quick] [--rounds N] [--idle-seconds S] [--build DIR] [--out FILE]
#                            [--no-setup]
#     --rounds N         rounds to take the medians of (default 5; at least 1)
#     --idle-seconds S   how long each idle figure is measured (default 5)
#     --quick            3 rounds of 2 s: a look in about a minute, not figures to quote
#     --build DIR        the build whose programs are measured (default build/release)
#     --out FILE         where the table goes as well (default DIR/bench/desktop_compare.md)
#     --no-setup         do not run tools/setup.sh bench (the packages are there)
set -u
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")

rounds=5
idle_s=5
settle_s=2
build=build/release
out=""
setup=yes
while [ $# -gt 0 ]; do
    case "$1" in
        --quick) rounds=3 idle_s=2 settle_s=1.5 ;;
        --rounds) rounds=${2:?}; shift ;;
        --idle-seconds) idle_s=${2:?}; shift ;;
        --build) build=${2:?}; shift ;;
        --out) out=${2:?}; shift ;;
        --no-setup) setup=no ;;
        *) sed -n '/^#   bench/,/^#     --no-setup/s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
    esac
    shift
done
case "$rounds" in '' | *[!0-9]* | 0) echo "desktop_compare: --rounds takes a whole number from 1" >&2; exit 2 ;; esac
build=$(realpath "$build")
out=${out:-$build/bench/desktop_compare.md}

say() { echo "desktop_compare: $*" >&2; }

if [ "$setup" = yes ]; then
    bash "$top/tools/setup.sh" bench || exit 1
fi
plumw10=$build/plumw10/plumw10
snarlgt=$build/snarlgt/snarlgt
if [ -f "$build/CMakeCache.txt" ]; then
    cmake --build "$build" --target plumw10 snarlgt -j4 >/dev/null || { say "the build of $build failed"; exit 1; }
fi
for binary in "$plumw10" "$snarlgt"; do
    [ -x "$binary" ] || { say "no $binary (cmake --preset release && cmake --build --preset release)"; exit 1; }
done

# The floor and the probe are plain programs over SDL2 and Xlib, built beside the build's own
# and optimised as a release build is, so the floor's present runs code as fast as the window's.
tools=$build/bench/desktop
mkdir -p "$tools"
build_tool() {  # NAME PKG-CONFIG-PACKAGES...
    local name=$1 source=$here/desktop/$1.cpp
    shift
    [ "$tools/$name" -nt "$source" ] && return 0
    # shellcheck disable=SC2046
    g++ -std=c++20 -O3 -Wall -Wextra -o "$tools/$name" "$source" ${1:+$(pkg-config --cflags --libs "$@")} ||
        { say "cannot build $name (bash tools/setup.sh bench installs what it needs)"; exit 1; }
}
build_tool floor_window sdl2
build_tool damage_probe x11 xdamage xtst xfixes
build_tool first_sound
floor=$tools/floor_window
probe=$tools/damage_probe
first_sound=$tools/first_sound

# shellcheck source=../tests/support/check_run.sh
. "$top/tests/support/check_run.sh"
begin_run desktop_compare
pulse_pid=""
probe_pid=""
end_compare_run() {
    [ -n "$probe_pid" ] && wait "$probe_pid" 2>/dev/null
    for socket in "$work"/tmux-*.sock; do [ -e "$socket" ] && tmux -S "$socket" kill-server 2>/dev/null; done
    [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
}
on_end end_compare_run

start_private_display 341 390

# The sound device: a PulseAudio server of this run's own with only a null sink, so the
# programs open a real device that plays to nowhere. No client may start a server of its own.
mkdir -p "$work/pulse/runtime" "$work/no-runtime"
chmod 700 "$work/pulse/runtime" "$work/no-runtime"
printf 'autospawn = no\n' >"$work/pulse/client.conf"
export PULSE_CLIENTCONFIG=$work/pulse/client.conf
XDG_RUNTIME_DIR=$work/pulse/runtime HOME=$work/pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --disable-shm=yes -F /dev/null --load="module-null-sink sink_name=bench_null" \
    --load="module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" >"$work/pulse/log" 2>&1 &
pulse_pid=$!
for _ in $(seq 50); do [ -S "$work/pulse/native" ] && break; sleep 0.1; done
[ -S "$work/pulse/native" ] || { say "the private PulseAudio server did not start:"; cat "$work/pulse/log" >&2; exit 1; }
sound_card=$([ -d /dev/snd ] && echo "a sound card is present" || echo "ALSA with no card")

# none: no SDL_AUDIODRIVER, so SDL tries PulseAudio (no server to be found) and then ALSA.
# pulse: the null sink above.
use_sound() {
    unset SDL_AUDIODRIVER PULSE_SERVER
    export XDG_RUNTIME_DIR=$work/no-runtime
    if [ "$1" = pulse ]; then
        export SDL_AUDIODRIVER=pulseaudio PULSE_SERVER=unix:$work/pulse/native
    fi
}

now_s() { echo "${EPOCHREALTIME/,/.}"; }
pause() { sleep "$1"; }

# One line a thread: id, CPU time so far (ns), voluntary + involuntary context switches, name.
thread_snapshot() {
    awk -v pid="$1" '
        FILENAME ~ /schedstat$/ { split(FILENAME, p, "/"); cpu[p[5]] = $1; next }
        FILENAME ~ /comm$/ { split(FILENAME, p, "/"); name[p[5]] = $0; gsub(/ /, "_", name[p[5]]); next }
        /ctxt_switches/ { split(FILENAME, p, "/"); sw[p[5]] += $2 }
        END { for (t in cpu) printf "%s %s %d %s\n", t, cpu[t], sw[t], name[t] }' \
        /proc/"$1"/task/*/schedstat /proc/"$1"/task/*/comm /proc/"$1"/task/*/status 2>/dev/null
}
# utime + stime of the whole process, threads that have ended included, in clock ticks.
process_ticks() { sed 's/.*) //' /proc/"$1"/stat 2>/dev/null | awk '{ print $12 + $13 }'; }

# PID SECONDS DETAIL: sets idle_cpu (percent of one core) and idle_wakeups (a second), and
# writes each thread name's wakeups a second to DETAIL. A thread that ends meanwhile takes its
# context switches with it; its CPU time is still in the process's ticks, so then those count.
measure_idle() {
    local pid=$1 seconds=$2 before after ticks_before ticks_after start end
    before=$(thread_snapshot "$pid")
    ticks_before=$(process_ticks "$pid")
    start=$(now_s)
    pause "$seconds"
    after=$(thread_snapshot "$pid")
    ticks_after=$(process_ticks "$pid")
    end=$(now_s)
    local result
    result=$(awk -v pid="$pid" -v before="$before" -v after="$after" -v s="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" \
        -v ticks=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" -v detail="$3" '
        BEGIN {
            n = split(before, lines, "\n")
            for (i = 1; i <= n; i++) { split(lines[i], f, " "); cpu0[f[1]] = f[2]; sw0[f[1]] = f[3] }
            n = split(after, lines, "\n"); ended = 0
            for (i = 1; i <= n; i++) {
                split(lines[i], f, " "); seen[f[1]] = 1
                cpu += f[2] - cpu0[f[1]]; d = f[3] - sw0[f[1]]; sw += d
                name = f[4]; sub(/-[0-9]+$/, "-N", name); if (f[1] == pid) name = name "(main)"; byname[name] += d
            }
            for (t in cpu0) if (!(t in seen)) ended = 1
            if (ended) cpu = ticks / hz * 1e9
            printf "%.3f %.2f\n", cpu / (s * 1e9) * 100, sw / s
            for (name in byname) printf "%s %.1f\n", name, byname[name] / s > detail
        }')
    read -r idle_cpu idle_wakeups <<<"$result"
}

# With a sound device, a waiting page is measured once the program has closed it again (a
# second of silence after the device's first samples, which a null sink plays only at its next
# wake-up, up to 2 s after the stream connected): the start's own sound thread is not the page's
# waiting, and a thread that ends during the measure would take its wakeups out of the count.
# The streams playing into the private sound server now.
sink_inputs() { pactl list short sink-inputs 2>/dev/null | wc -l; }
settle_sound() {  # SOUND
    [ "$1" = pulse ] || return 0
    for _ in $(seq 80); do
        [ "$(sink_inputs)" = 0 ] && return 0
        sleep 0.1
    done
    say "the sound device was still open 8 s after the settle"
}

peak_memory_mb() { awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' /proc/"$1"/status 2>/dev/null; }

declare -A samples
record() { samples[$1]="${samples[$1]:-} $2"; }

# NAME COMMAND...: starts the command under the probe; sets program_pid and window, records
# NAME.launch (s); 1 when no picture came.
launch_window() {
    local name=$1
    shift
    fresh_home "$name.$round"
    rm -f "$work/launch.result"
    "$probe" launch "$work/launch.result" -- "$@" >>"$work/programs.log" 2>&1 &
    probe_pid=$!
    for _ in $(seq 300); do [ -s "$work/launch.result" ] && break; sleep 0.1; done
    local first_damage first_picture
    read -r program_pid window first_damage first_picture <"$work/launch.result" 2>/dev/null
    if [ -z "${first_picture:-}" ]; then
        say "$name showed no picture (its output: $work/programs.log)"
        program_pid=""
        wait "$probe_pid"
        return 1
    fi
    record "$name.launch" "$first_picture"
    record "$name.first_damage" "$first_damage"
}

end_window() {
    kill "$program_pid" 2>/dev/null
    wait "$probe_pid" 2>/dev/null
    program_pid="" probe_pid=""
}

click_sample() {  # KEY X Y: records the press-to-change time in the current window
    local ms
    ms=$("$probe" click "$window" "$2" "$3" 80 2>>"$work/programs.log") || { say "$1: the window did not change"; return; }
    record "$1" "$ms"
}

# A window program on its waiting first page. KEY is NAME.SOUND; with no sound device each is
# also clicked (after the idle figures, so the clicks' work is not in them).
window_round() {  # NAME SOUND COMMAND...
    local name=$1 sound=$2 key=$1.$2
    shift 2
    use_sound "$sound"
    launch_window "$key" "$@" || return
    pause "$settle_s"
    settle_sound "$sound"
    measure_idle "$program_pid" "$idle_s" "$work/threads.$key"
    record "$key.cpu" "$idle_cpu"
    record "$key.wakeups" "$idle_wakeups"
    if [ "$sound" = none ]; then
        case "$name" in
            plumw10)
                # The middle of "next" on the opening page, then of "a" on question 1: cells
                # (6, 22) and (5, 4) of the 80 x 25 screen in the 720 x 540 window.
                click_sample plumw10.click_next 49 463
                click_sample plumw10.click_answer 40 75 ;;
            snarlgt)
                # In its 960 x 720 window: "next" on the intro page, then "a" on question 1
                # once that page has been built (it builds in under 0.8 s, with pauses in
                # its drawing that a wait for a quiet window would take for the end).
                click_sample snarlgt.click_next 70 648
                pause 1.5
                click_sample snarlgt.click_answer 35 188 ;;
            floor)
                click_sample floor.click_next 100 70
                click_sample floor.click_answer 100 70 ;;
        esac
        record "$name.memory" "$(peak_memory_mb "$program_pid")"
    fi
    end_window
}

# One present: the floor showing a screen that changed all over, sharp-scaled by SDL's own
# filter in each program's first window (floor_window --present): a text screen at 720 x 540 as
# plumw10's, a graphics screen at 960 x 720 as snarlgt's; and the least present, a picture of
# each window's size copied one for one.
present_round() {
    local kind
    use_sound none
    for kind in text graphics plain-text plain-graphics; do
        launch_window "floor_present_$kind" "$floor" --present "$kind" || continue
        pause "$settle_s"
        click_sample "floor.present_$kind" 100 70
        click_sample "floor.present_$kind" 100 70
        end_window
    done
}

# The first tone after the sound device closed. A null sink with no stream sleeps long and
# starts a newly connected one only at its next wake-up (0.4-0.9 s later here), which would
# drown the figure; a silent stream of the run's own, connected throughout at a short latency,
# keeps it waking every few milliseconds. The tone is heard when the first loud sample of it
# reaches a recorder of the sink's monitor. A bare stream, the sound floor: a tone player
# (pacat) from its start to its first sound.
sound_round() {
    use_sound pulse
    local keeper recorder tone=$work/tone.raw heard pressed
    [ -s "$tone" ] || "$first_sound" --tone >"$tone"
    rm -f "$work/monitor"
    mkfifo "$work/monitor"
    pacat --raw --format=s16le --rate=48000 --channels=1 --latency-msec=5 </dev/zero 2>>"$work/programs.log" &
    keeper=$!
    pause 0.5
    listen() {  # starts a recorder of the sink's monitor; its first sound's time goes to $work/heard
        rm -f "$work/heard"
        "$first_sound" <"$work/monitor" >"$work/heard" &
        parec -d bench_null.monitor --raw --format=s16le --rate=48000 --channels=1 --latency-msec=2 \
            >"$work/monitor" 2>>"$work/programs.log" &
        recorder=$!
        pause 0.5
    }
    heard_after() {  # START_S: sets heard (ms from START_S to the first sound), or nothing
        heard=""
        for _ in $(seq 30); do [ -s "$work/heard" ] && break; sleep 0.1; done
        kill "$recorder" 2>/dev/null
        wait "$recorder" 2>/dev/null
        [ -s "$work/heard" ] && heard=$(awk -v a="$1" '{ printf "%.2f", ($1 - a) * 1000 }' "$work/heard")
    }
    listen
    local start
    start=$("$first_sound" --now)
    pacat --raw --format=s16le --rate=48000 --channels=1 --latency-msec=20 "$tone" 2>>"$work/programs.log"
    heard_after "$start"
    [ -n "$heard" ] && record floor.first_tone "$heard"
    if launch_window plumw10.tone "$plumw10" --window; then
        pause "$settle_s"
        "$probe" click "$window" 49 463 80 >/dev/null 2>>"$work/programs.log"
        # A second of silence closes the device; only the silent stream is left in the sink.
        pause 2.5
        if [ "$(sink_inputs)" != 1 ]; then
            say "the sound device was still open before the answer's tune"
        else
            listen
            if "$probe" click "$window" 40 75 80 "$work/pressed" >/dev/null 2>>"$work/programs.log"; then
                pressed=$(cat "$work/pressed")
                heard_after "$pressed"
                if [ -n "$heard" ]; then record plumw10.first_tone "$heard"; else say "the answer's tune was not heard"; fi
            fi
        fi
        end_window
    fi
    kill "$recorder" "$keeper" 2>/dev/null
    wait "$keeper" 2>/dev/null
}

terminal_round() {  # NAME SOUND COMMAND...
    local name=$1 sound=$2 key=$1.term.$2 socket=$work/tmux-$1-$2.sock
    shift 2
    use_sound "$sound"
    fresh_home "$key.$round"
    local command
    command=$(printf '%q ' "$@")
    tmux -S "$socket" -f /dev/null new-session -d -x 100 -y 30 -s bench "exec env -u DISPLAY $command"
    local pid
    pid=$(tmux -S "$socket" display-message -p -t bench '#{pane_pid}')
    pause "$settle_s"
    settle_sound "$sound"
    measure_idle "$pid" "$idle_s" "$work/threads.$key"
    record "$key.cpu" "$idle_cpu"
    record "$key.wakeups" "$idle_wakeups"
    tmux -S "$socket" kill-server 2>/dev/null
    rm -f "$socket"
}

# Five of each a round, taken in turn: each is a few milliseconds, so one alone is mostly noise.
headless_round() {
    local start end
    for _ in 1 2 3 4 5; do
        rm -rf "$work/headless"
        start=$(now_s)
        "$plumw10" --headless "$here/data/all88.script" --out "$work/headless" >/dev/null 2>&1
        end=$(now_s)
        grep -qx 'program 0' "$work/headless/exit.txt" 2>/dev/null || say "the 88-question run did not end by itself"
        record plumw10.headless "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", (b - a) * 1000 }')"
        start=$(now_s)
        "$plumw10" --version >/dev/null 2>&1
        end=$(now_s)
        record floor.headless "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", (b - a) * 1000 }')"
    done
}

say "$rounds rounds of ${idle_s} s idle figures on display $DISPLAY ($sound_card)"
for round in $(seq "$rounds"); do
    say "round $round of $rounds"
    for sound in none pulse; do
        window_round floor "$sound" "$floor"
        window_round plumw10 "$sound" "$plumw10" --window
        window_round snarlgt "$sound" "$snarlgt" --window
        terminal_round plumw10 "$sound" "$plumw10" --terminal
    done
    present_round
    sound_round
    terminal_round floor none cat
    headless_round
done

median() {  # KEY: the median of its samples, or nothing
    # shellcheck disable=SC2086
    printf '%s\n' ${samples[$1]:-} | sort -g | awk '
        { v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The emulator at its empty prompt, as recorded earlier under Xvfb on this kind of machine:
# fixed values, not measured by this script.
declare -A emulator=([launch.none]=0.055 [cpu.none]=8.2 [wakeups.none]=915 [memory]=70 [cpu.pulse]=9.3)

ratio() {  # VALUE BASE
    awk -v v="$1" -v b="$2" 'BEGIN {
        if (v == "" || b == "") { print "–"; exit }
        if (b == 0) { print (v == 0) ? "1" : "∞"; exit }
        r = v / b; printf (r < 10) ? "%.2f\n" : "%.0f\n", r }'
}
show() {  # VALUE FORMAT
    [ -z "$1" ] && { echo "–"; return; }
    awk -v v="$1" -v f="$2" 'BEGIN { printf f "\n", v }'
}

row() {  # LABEL FORMAT PLUMW10-KEY SNARLGT-KEY FLOOR-KEY EMULATOR-KEY GOAL
    local p s f e
    p=$([ -n "$3" ] && median "$3")
    s=$([ -n "$4" ] && median "$4")
    f=$([ -n "$5" ] && median "$5")
    e=${6:+${emulator[$6]:-}}
    printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$1" "$(show "$p" "$2")" "$(show "$s" "$2")" \
        "$(show "$f" "$2")" "$(ratio "$p" "$f")" "$(ratio "$s" "$f")" "$(show "$e" "$2")" "$(ratio "$p" "$e")" \
        "$(ratio "$s" "$e")" "$7"
}

# The click goal: 1.5 x the bare floor + one present of the program's window (the present
# floor's time beyond the bare floor's).
samples[floor.click]="${samples[floor.click_next]:-} ${samples[floor.click_answer]:-}"
floor_click=$(median floor.click)
beyond_floor() { awk -v p="$(median "$1")" -v f="$floor_click" 'BEGIN { if (p != "" && f != "") printf "%.3f", p - f }'; }
samples[plumw10.present]=$(beyond_floor floor.present_text)
samples[snarlgt.present]=$(beyond_floor floor.present_graphics)
samples[plumw10.plain_present]=$(beyond_floor floor.present_plain-text)
samples[snarlgt.plain_present]=$(beyond_floor floor.present_plain-graphics)
goal_ms() { awk -v p="$(median "$1.present")" -v f="$floor_click" 'BEGIN { if (p != "") printf "%.2f", 1.5 * f + p }'; }
verdict() {  # KEY: "NAME ≤ GOAL ms: met" or "… not met" for the program's median (KEY is NAME.click_…)
    local name=${1%%.*} goal value
    goal=$(goal_ms "$name")
    value=$(median "$1")
    awk -v n="$name" -v v="$value" -v g="$goal" 'BEGIN {
        if (v == "" || g == "") { print n " –"; exit }
        printf "%s ≤ %.2f ms: %s\n", n, g, (v <= g) ? "met" : "not met" }'
}

{
    echo "Desktop costs, medians of $rounds rounds ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, Xvfb, no GPU, $sound_card; idle figures over ${idle_s} s)"
    echo
    echo "| | plumw10 | snarlgt | floor | plumw10 ÷ floor | snarlgt ÷ floor | emulator (recorded earlier, not measured) | plumw10 ÷ emulator | snarlgt ÷ emulator | goal |"
    echo "|---|---|---|---|---|---|---|---|---|---|"
    row "launch to first picture (s)" "%.3f" plumw10.none.launch snarlgt.none.launch floor.none.launch launch.none "≤ 1.2 × emulator"
    row "launch, with a sound device (s)" "%.3f" plumw10.pulse.launch snarlgt.pulse.launch floor.pulse.launch "" ""
    row "idle CPU, waiting page, no sound device (%)" "%.3f" plumw10.none.cpu snarlgt.none.cpu floor.none.cpu cpu.none "floor"
    row "wakeups a second, same" "%.1f" plumw10.none.wakeups snarlgt.none.wakeups floor.none.wakeups wakeups.none "floor (< 1)"
    row "idle CPU, with a sound device (%)" "%.3f" plumw10.pulse.cpu snarlgt.pulse.cpu floor.pulse.cpu cpu.pulse "floor"
    row "wakeups a second, same" "%.1f" plumw10.pulse.wakeups snarlgt.pulse.wakeups floor.pulse.wakeups "" "floor (< 1)"
    row "peak memory (MB)" "%.1f" plumw10.memory snarlgt.memory floor.memory memory "≤ 1/3 emulator"
    row "one present of the window's picture changed all over, beyond the floor (ms)" "%.2f" plumw10.present \
        snarlgt.present "" "" ""
    row "the least present: a picture of the window's size changed all over, copied one for one, beyond the floor (ms)" \
        "%.2f" plumw10.plain_present snarlgt.plain_present "" "" ""
    row "click \"next\" to changed picture (ms)" "%.2f" plumw10.click_next snarlgt.click_next floor.click_next "" \
        "≤ 1.5 × floor + one present: $(verdict plumw10.click_next), $(verdict snarlgt.click_next)"
    row "click answer \"a\" to changed picture (ms)" "%.2f" plumw10.click_answer snarlgt.click_answer floor.click_answer "" \
        "same: $(verdict plumw10.click_answer), $(verdict snarlgt.click_answer)"
    row "first tone after the sound device closed: press on an answer to its first sound (ms; floor: a bare stream)" "%.1f" \
        plumw10.first_tone "" floor.first_tone "" "$(awk -v v="$(median plumw10.first_tone)" 'BEGIN {
            if (v == "") print "≤ 30 ms: –"; else printf "≤ 30 ms: %s\n", (v <= 30) ? "met" : "not met" }')"
    row "terminal idle CPU, no sound device (%)" "%.3f" plumw10.term.none.cpu "" floor.term.none.cpu "" "floor"
    row "terminal wakeups a second, same" "%.1f" plumw10.term.none.wakeups "" floor.term.none.wakeups "" "floor (< 1)"
    row "terminal idle CPU, with a sound device (%)" "%.3f" plumw10.term.pulse.cpu "" floor.term.none.cpu "" "floor"
    row "terminal wakeups a second, same" "%.1f" plumw10.term.pulse.wakeups "" floor.term.none.wakeups "" "floor (< 1)"
    row "headless 88-question run (ms; floor: the same build's --version)" "%.1f" plumw10.headless "" floor.headless "" "≤ 2 × --version"
    echo
    echo "Floor: a bare SDL2 window of 720 × 540 (software renderer, no framebuffer acceleration) asleep in"
    echo "SDL_WaitEvent; in the terminal, \`cat\` in tmux. Launch: process start to the first damage that"
    echo "leaves a picture not all black (first damage of any kind: plumw10 $(show "$(median plumw10.none.first_damage)" %.3f) s,"
    echo "snarlgt $(show "$(median snarlgt.none.first_damage)" %.3f) s, floor $(show "$(median floor.none.first_damage)" %.3f) s). Clicks: XTest press to the first damage on the"
    echo "window, the button held 80 ms, windows at their first size (plumw10 720 × 540, snarlgt 960 × 720);
the floor's picture changes on the press. One present: the floor presenting a screen that changed all"
    echo "over, sharp-scaled by SDL's own filter in the program's first window (\`floor_window --present text\`: 720 × 400"
    echo "rows repeated 4 times into 720 × 1600, filtered down to 720 × 540; \`graphics\`: 320 × 200 repeated 3 × 9 into"
    echo "960 × 1800, filtered down to 960 × 720), less the bare floor; the windows draw the same pixels in one pass"
    echo "of their own, at less cost. The least present: a picture of the window's size that changed all over,"
    echo "copied one for one (\`--present plain-text\`, \`plain-graphics\`), less the bare floor. Sound device: a private"
    echo "PulseAudio null sink (SDL_AUDIODRIVER=pulseaudio), its idle figures taken once the program had"
    echo "closed the device again after the silence; none: no SDL_AUDIODRIVER, $sound_card."
    echo
    echo "Wakeups a second by thread (the last round; threads of one name counted together):"
    echo
    for key in plumw10.none plumw10.pulse snarlgt.none snarlgt.pulse plumw10.term.none plumw10.term.pulse; do
        [ -f "$work/threads.$key" ] || continue
        printf -- '- %s: %s\n' "$key" "$(sort -k2,2 -g -r "$work/threads.$key" | awk '$2 > 0 { printf "%s%s %s", sep, $1, $2; sep = ", " }
            END { if (!sep) printf "none" }')"
    done
} >"$work/table.md"

mkdir -p "$(dirname "$out")"
cp "$work/table.md" "$out"
cat "$work/table.md"
say "written to $out"
