#!/usr/bin/env python3
"""The include graph keeps the layers and the backends apart.

- The devices (platform/include, platform/devices) include no host header; the programs include
  only the platform's public headers (platform/include) and their own.
- A backend (headless/, sdl/, terminal/, web/) includes no header of another backend; the launcher
  includes none at all: it reaches each through its entry in the list of hosts
  (common/host_entry.hpp), which the build list writes.
- A header in a backend's private/ folder is included only by that backend and by tests and
  fuzz targets.
- SDL2's headers only in the window backend and the sound folder's SDL variant (and their
  tests, and the benchmarks' own bare window); X's only in the window backend (and the
  benchmarks' probe); libcups' only in cups/ (and the tests' own
  print spool); emscripten's only in web/; libcsv's only in its variant of files/.

Usage: include_rules_check.py SOURCE_DIR
"""
import os
import re
import sys

BACKENDS = ("headless", "sdl", "terminal", "web")
HOST = "platform/host"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# Where a library's headers may be included (bench/desktop/ holds the bare SDL2 window the
# programs are measured against, built apart by its script).
LIBRARY_HEADERS = {
    "SDL": ("platform/host/sdl/", "platform/host/sound/speaker_output_sdl.cpp", "tests/platform/host/sdl/",
            "tests/platform/host/sound/audio_step_test.cpp", "bench/desktop/"),
    "X11/": ("platform/host/sdl/", "bench/desktop/"),
    "cups/": ("platform/host/cups/", "tests/"),
    "emscripten": ("platform/host/web/",),
    "csv.h": ("platform/files/csv_table_libcsv.cpp",),
}


def sources(root):
    for top in ("platform", "plumw10", "snarlgt", "desktop", "tests", "bench", "fuzz"):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith((".cpp", ".hpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def resolve(root, source, name):
    """The project file a quoted include names, relative to the source, then the include
    folders, as the compiler looks; None for a file outside the project."""
    for base in (os.path.dirname(source), HOST, "platform/include"):
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, path)):
            return path
    return None


def backend_of(path):
    """The backend folder a project path lies in, or None."""
    if not path.startswith(HOST + "/"):
        return None
    folder = path[len(HOST) + 1:].split("/")[0]
    return folder if folder in BACKENDS else None


def problems(root):
    for source in sources(root):
        with open(os.path.join(root, source), encoding="utf-8") as f:
            text = f.read()
        for kind, name in INCLUDE.findall(text):
            if kind == "<":
                for prefix, allowed in LIBRARY_HEADERS.items():
                    if name.startswith(prefix) and not source.startswith(allowed):
                        yield f"{source}: includes <{name}>, which only {', '.join(allowed)} may"
                continue
            target = resolve(root, source, name)
            if target is None:
                continue
            mine, theirs = backend_of(source), backend_of(target)
            if source.startswith(("platform/include/", "platform/devices/")) and target.startswith(HOST + "/"):
                yield f"{source}: a device includes the host header {target}"
            if source.startswith(("plumw10/", "snarlgt/")) and target.startswith("platform/") \
                    and not target.startswith("platform/include/"):
                yield f"{source}: a program includes the platform's inner header {target}"
            if mine and theirs and mine != theirs:
                yield f"{source}: the {mine} backend includes {target} of the {theirs} backend"
            if source.startswith(HOST + "/launcher/") and theirs:
                yield f"{source}: the launcher includes {target} of the {theirs} backend"
            if "/private/" in target and not source.startswith(("tests/", "fuzz/")) \
                    and not source.startswith(target.split("/private/")[0] + "/"):
                yield f"{source}: includes {target}, private to its backend"


def main():
    found = sorted(set(problems(sys.argv[1])))
    for line in found:
        print(line)
    if found:
        sys.exit(1)
    print("include rules: every include keeps to its layer")


if __name__ == "__main__":
    main()
