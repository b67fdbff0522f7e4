# shellcheck shell=bash
# A tmux server of a terminal check's own (tmux_check.sh, terminfo_check.sh), sourced after
# check_run.sh:
#   begin_tmux_check NAME   begin_run NAME, with a tmux server that ends with the run
#   tm ARG...               tmux on that server (no configuration file read)
#   wait_for SECONDS COMMAND...
#                           whether COMMAND succeeds within SECONDS (tried every 0.1 s)
# The checks' panes are 100 x 30, so the 80 x 25 screen sits centred in them: margin_columns
# and margin_rows of margin before it.

# shellcheck disable=SC2034 # the checks' own
margin_columns=10
# shellcheck disable=SC2034
margin_rows=2

begin_tmux_check() {
    begin_run "$1"
    tmux_socket="pcquiz-$1-$$"
    on_end end_tmux_server
}

tm() { tmux -L "$tmux_socket" -f /dev/null "$@"; }

end_tmux_server() { tm kill-server 2>/dev/null; }

wait_for() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.1
    done
}
