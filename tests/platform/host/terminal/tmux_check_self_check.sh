#!/usr/bin/env bash
# The terminal check against a stand-in for plumw10 that takes the terminal over as the
# program does (the alternate screen, a hidden cursor, mouse reports, its title), gives it
# back at an end signal, and never draws a page: the check must fail, and say that the
# opening page is missing, not pass it by.
#   tmux_check_self_check.sh
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/check_run.sh
. "$here/../../../support/check_run.sh"
begin_run tmux_check_self_check
stand_in=$work/never-draws
cat >"$stand_in" <<'STAND_IN'
#!/bin/sh
printf '\033[?1049h\033[?25l\033[?1003h\033[?1006h\033]2;Plumwick\007'
give_back() { printf '\033[?1006l\033[?1003l\033[?25h\033[?1049l'; exit "$1"; }
trap 'give_back 143' TERM
trap 'give_back 129' HUP
trap 'give_back 130' INT
while :; do sleep 0.1; done
STAND_IN
chmod +x "$stand_in"

bash "$here/tmux_check.sh" "$stand_in" >"$work/output" 2>&1
status=$?
problems=""
[ "$status" -eq 1 ] || problems+=" status $status, not 1;"
grep -q "^FAIL: no opening page" "$work/output" || problems+=" no FAIL line for the missing opening page;"
grep -q "^SKIP" "$work/output" && problems+=" a check skipped itself;"
for usage in "" "$work/missing" "$work"; do
    bash "$here/tmux_check.sh" ${usage:+"$usage"} >/dev/null 2>"$work/usage"
    usage_status=$?
    if [ "$usage_status" -ne 2 ] || ! grep -q "usage: tmux_check.sh PLUMW10" "$work/usage"; then
        problems+=" '${usage:-no argument}' gave status $usage_status without the usage line;"
    fi
done
if [ -n "$problems" ]; then
    echo "FAIL:$problems the check said:"
    cat "$work/output"
    exit 1
fi
echo "ok: the terminal check fails a program that never draws its opening page, and says so"
