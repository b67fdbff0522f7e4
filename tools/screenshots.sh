#!/usr/bin/env bash
# Makes the README's screenshots, docs/plumw10.png and docs/snarlgt.png, by a headless run of
# each program: the first question answered. Builds the play build first when needed.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/play/plumw10/plumw10 ] || [ ! -x build/play/snarlgt/snarlgt ]; then
    cmake --preset play >/dev/null
    cmake --build --preset play -j"$(nproc)"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Plumwick: "next" on the opening page, then "b" on the first question.
printf 'click 16 160\nidle 1\nclick 16 48\nidle 1\nmove 400 100\nidle 1\nsnap shot\n' |
    build/play/plumw10/plumw10 --headless - --out "$work/plumw10" --mute
# Snarlgate: "next" on the intro page, then "a" on the first question (a held button counts
# at every poll, so each click is a press and a release).
printf 'move 40 180\ndown left\nup left\nmove 20 52\ndown left\nidle 1\nup left\nmove 560 100\nidle 1\nsnap shot\n' |
    build/play/snarlgt/snarlgt --headless - --out "$work/snarlgt" --mute

mkdir -p docs
for program in plumw10 snarlgt; do
    cp "$work/$program/shot.png" "docs/$program.png"
    echo "screenshots: docs/$program.png" >&2
done
