#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, when missing.
# Uses apt-get as root, sudo otherwise, and says what is needed when it can do neither.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libfreetype-dev fonts-pc libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcups2-dev cups cups-daemon cups-client cups-filters
  xvfb xdotool x11-utils tmux python3
  clang libclang-rt-14-dev time
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
  as_root=(sudo)
else
  echo "setup: these Debian packages are missing: ${missing[*]}" >&2
  echo "setup: install them as root:  apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
# The package lists of a fresh machine may be empty or stale: refresh them once if needed.
if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >/tmp/pcquiz-setup.log 2>&1; then
  "${as_root[@]}" apt-get update >>/tmp/pcquiz-setup.log 2>&1
  if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >>/tmp/pcquiz-setup.log 2>&1; then
    tail -20 /tmp/pcquiz-setup.log >&2
    echo "setup: apt-get could not install ${missing[*]} (log: /tmp/pcquiz-setup.log)" >&2
    exit 1
  fi
fi
