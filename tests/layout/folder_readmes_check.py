#!/usr/bin/env python3
"""Every file of a top folder that has a README.md is named in the nearest README.md above it:
the top folder's, or one of a folder inside it that keeps its own (a new host's folder may).

A file counts as named when a name in backticks covers it: its own name or a path ending in it
(`bank/items.txt`), its stem with a star (`line_input.*`), a pair of endings
(`icon_sources.hpp/.cpp`), or a pattern (`man/*.6.in`, `data/*.script`). Each folder's build
file (CMakeLists.txt) and the README itself need no line.

Usage: folder_readmes_check.py SOURCE_DIR
"""
import fnmatch
import os
import re
import subprocess
import sys

UNLISTED = {"README.md", "CMakeLists.txt"}


def source_files(root):
    """The files git knows or would take (not the ignored ones), or, outside a clone, every file
    but the build trees."""
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others",
                              "--exclude-standard"], check=True,
                             capture_output=True).stdout.decode()
        files = [f for f in out.split("\0") if f]
        # Files deleted in the work tree but not yet in the index are no longer there.
        return sorted(f for f in files if os.path.exists(os.path.join(root, f)))
    except (OSError, subprocess.CalledProcessError):
        found = []
        for folder, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith(".") and d != "build"]
            for name in names:
                found.append(os.path.relpath(os.path.join(folder, name), root))
        return sorted(found)


def patterns(readme_text):
    """The names in backticks, each turned into the glob patterns it stands for."""
    result = []
    for name in re.findall(r"`([^`\s]+)`", readme_text):
        pair = re.fullmatch(r"(.+)\.(\w+)/\.(\w+)", name)  # icon_sources.hpp/.cpp
        if pair:
            result += [f"{pair[1]}.{pair[2]}", f"{pair[1]}.{pair[3]}"]
        else:
            result.append(name)
    return result


def covered(path, names):
    """Whether one of the names covers the file at path (relative to its folder)."""
    parts = path.split("/")
    tails = ["/".join(parts[i:]) for i in range(len(parts))]
    return any(fnmatch.fnmatchcase(tail, name) for name in names for tail in tails)


def nearest_readme(root, path):
    """The folder of the README.md nearest above the file, below the top of the tree, and the
    file's path from there; None when there is none."""
    parts = path.split("/")
    for depth in range(len(parts) - 1, 0, -1):
        folder = "/".join(parts[:depth])
        if os.path.exists(os.path.join(root, folder, "README.md")):
            return folder, "/".join(parts[depth:])
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    by_folder = {}
    for path in source_files(root):
        # The top README's layout table speaks of whole folders.
        found = nearest_readme(root, path)
        if not found or os.path.basename(path) in UNLISTED:
            continue
        folder, rest = found
        by_folder.setdefault(folder, []).append(rest)

    missing = []
    for top, files in sorted(by_folder.items()):
        readme = os.path.join(top, "README.md")
        with open(os.path.join(root, readme), encoding="utf-8") as f:
            names = patterns(f.read())
        missing += [(readme, p) for p in files if not covered(p, names)]
    for readme, path in missing:
        print(f"{readme} does not name {path}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
