#!/usr/bin/env bash
# The browser tests: builds the native programs (whose headless runs make the snapshots) and the
# web site (the `web` preset), installs playwright-core from tests/web's lock file (npm ci),
# then plays both programs in Debian's Chromium (tests/web/run_web_tests.js), with the site's
# app checks and a run through Debian's nginx. Each step is
# bounded; the exit status is 1 when a snap differs or a step fails, with a line that says
# which. Run by tools/test.sh and `make web-test`; the packages come from `tools/setup.sh web`.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${PCQUIZ_JOBS:-$(nproc)}

fail() {
    echo "web tests: $*" >&2
    exit 1
}

missing=()
for tool in em++ node npm; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
chromium=${CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || missing+=("$chromium")
# The site is served once through Debian's nginx (tests/web/nginx_checks.js).
[ -x /usr/sbin/nginx ] || missing+=(nginx)
[ -f /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake ] || missing+=("emscripten's CMake toolchain")
if [ ${#missing[@]} -gt 0 ]; then
    fail "missing ${missing[*]} (install them with: bash tools/setup.sh web)"
fi

# The native programs first: their headless runs are what the page must show, and their font
# generator makes the web build's font tables too (no second native build of it).
cmake --preset release >/dev/null
timeout --kill-after=30 1200 cmake --build --preset release -j"$jobs" --target plumw10 snarlgt make_font_tables ||
    fail "the native programs did not build"
font_tool="$PWD/build/release/platform/fonts/make_font_tables"
[ -x "$font_tool" ] || fail "the native build made no $font_tool"
cmake --preset web -DPCQUIZ_FONT_TOOL="$font_tool" >/dev/null || fail "the web preset did not configure"
timeout --kill-after=30 1200 cmake --build --preset web -j"$jobs" || fail "the web site did not build"

cd tests/web
timeout --kill-after=30 600 npm ci --no-audit --no-fund ||
    fail "npm ci could not install playwright-core from tests/web/package-lock.json (is the npm registry reachable?)"
CHROMIUM="$chromium" timeout --kill-after=30 600 node run_web_tests.js plumw10 snarlgt ||
    fail "the browser run failed (above: the snaps that differ, and where the page's pictures were kept)"
