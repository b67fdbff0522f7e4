#!/usr/bin/env bash
# What `cmake --install` lays out, checked as a desktop would use it: the programs, menu
# entries and metainfo that pass their validators, manual pages that render without a
# warning, square icons at every size, and each installed program's window showing the
# installed icon.
#   install_check.sh BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/check_run.sh
. "$here/../support/check_run.sh"
build=$(realpath "$1")
begin_run install_check

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

for program in plumw10 snarlgt; do
    [ -x "$prefix/bin/$program" ] || fail "no $prefix/bin/$program"
    id="io.github.pcquiz.$program"
    desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate $id.desktop"
    bash "$here/metainfo_check.sh" "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
        { cat "$work/appstream.log"; fail "appstreamcli validate --pedantic $id.metainfo.xml"; }
    page="$prefix/share/man/man6/$program.6.gz"
    if [ -f "$page" ]; then
        warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man $program: $warnings"
        text=$(MANWIDTH=80 man -E ascii -l "$page" 2>/dev/null | tr -s ' \n' '  ')
        [[ $text == *"VileR"*"CC BY-SA 4.0"* ]] || fail "man $program credits no fonts"
    else
        fail "no manual page $page"
    fi
    "$prefix/bin/$program" --version | grep -q "CC BY-SA 4.0" || fail "$program --version credits no fonts"
done
for doc in README.md LICENSE CREDITS; do
    [ -s "$prefix/share/doc/pcquiz/$doc" ] || fail "no share/doc/pcquiz/$doc"
done
python3 "$here/installed_icons.py" sizes "$prefix" || failures=$((failures + 1))

# Each window's icon, as the X server holds it for the window manager.
need_tools Xvfb xdotool
start_private_display 150 190
window_environment dummy
# A home of the check's own: the window remembers its place there.
fresh_home run
mkdir -p "$work/drive_c"
for program in plumw10:Plumwick snarlgt:Snarlgate; do
    command=${program%%:*} title=${program#*:}
    drive=()
    [ "$command" = plumw10 ] && drive=(--drive-c "$work/drive_c")  # Snarlgate has no drive C
    "$prefix/bin/$command" --window --mute "${drive[@]}" >"$work/$command.out" 2>&1 &
    program_pid=$!
    if window=$(window_of "$title"); then
        python3 "$here/installed_icons.py" window "$window" \
            "$prefix/share/icons/hicolor/64x64/apps/$command.png" || failures=$((failures + 1))
    else
        fail "$command: no window"
        cat "$work/$command.out"
    fi
    stop_program
done

finish_check "all passed"
