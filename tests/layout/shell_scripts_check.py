#!/usr/bin/env python3
"""Every shell script of the tree passes shellcheck (with the tree's .shellcheckrc) and is
indented as the rest: four spaces a level, no tabs.

The scripts are the files git knows (or would take) whose names end in .sh, and those
without an ending whose first line names sh or bash (.ci/run). The layout rule reads each
script as lines: outside here-documents and strings that run over several lines, a line's
indent is a whole number of levels, and a line after one that opens a block (then, do, else,
`{`, `(` at the line's end, a case pattern) is at most one level deeper. A line that
continues the one before (after `\\`, `|`, `&&`, `||`, or inside parentheses opened mid-line)
may align as it likes.

Usage: shell_scripts_check.py SOURCE_DIR
"""
import os
import re
import shutil
import subprocess
import sys

INDENT = 4
HEREDOC = re.compile(r"<<(-?)\s*(['\"]?)([A-Za-z_][A-Za-z0-9_]*)\2")
OPENS = re.compile(r"(\bthen|\bdo|\belse|\bin|\{|\(|^[^()]*[^\s(]\))$")
CONTINUES = re.compile(r"(\\|\||&&|\|\|)$")


def shell_scripts(root):
    """The shell scripts git knows or would take, by their ending or their first line."""
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others",
                              "--exclude-standard"], check=True,
                             capture_output=True).stdout.decode()
        files = [f for f in out.split("\0") if f]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if d not in (".git", "build", "node_modules")]
            files += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    scripts = []
    for f in sorted(files):
        path = os.path.join(root, f)
        if not os.path.isfile(path):
            continue
        if f.endswith(".sh"):
            scripts.append(f)
        elif "." not in os.path.basename(f):
            with open(path, "rb") as handle:
                first = handle.readline()
            if re.match(rb"#!\s*\S*(/|env\s+)(ba)?sh\b", first):
                scripts.append(f)
    return scripts


def code_of(line, quote):
    """The line's text outside comments, the quote still open at its end ('', "'" or '"'), and
    how many more parentheses it opens than it closes outside quotes. Double quotes nested in
    $( ) inside double quotes pair up on one line, so counting them as they come keeps the
    state right."""
    text = []
    parens = 0
    i = 0
    while i < len(line):
        c = line[i]
        if quote == "'":
            if c == "'":
                quote = ""
        elif c == "\\":
            text.append(line[i:i + 2])
            i += 2
            continue
        elif quote == '"':
            if c == '"':
                quote = ""
        elif c in "'\"":
            quote = c
        elif c == "#" and (i == 0 or line[i - 1] in " \t;(|&"):
            break
        elif c in "()":
            parens += 1 if c == "(" else -1
        text.append(c)
        i += 1
    return "".join(text).rstrip(), quote, parens


def script_lines(lines):
    """Each line of a script with its kind and indents, as (number, line, kind, indent,
    statement, opened): kind is "here" (a here-document's body), "string" (inside a string
    begun on a line before), "continued" (after `\\`, `|`, `&&`, `||`, or inside parentheses
    opened mid-line before), "blank" or "code"; statement is the indent of the first line of
    the statement the line belongs to, and opened that of the statement that opened a block on
    the line before (None when it opened none)."""
    heredocs = []  # (whether its end may be indented, the word that ends it), in order
    quote = ""
    statement = 0
    opened = None
    continued = False
    aligned = 0  # parentheses still open that were opened mid-line
    for number, line in enumerate(lines, 1):
        stripped = line.lstrip(" ")
        indent = len(line) - len(stripped)
        if heredocs:
            if (line.strip() if heredocs[0][0] else line) == heredocs[0][1]:
                heredocs.pop(0)
            yield number, line, "here", indent, statement, None
            continue
        in_string = quote != ""
        code, quote, parens = code_of(line, quote)
        if in_string:
            kind = "string"
        elif continued or aligned > 0:
            kind = "continued"
        else:
            kind = "code" if stripped else "blank"
        yield number, line, kind, indent, statement, opened
        if not code.strip():
            continue
        heredocs += [(dash == "-", word) for dash, _, word in HEREDOC.findall(code)]
        if kind == "code":
            statement = indent
        ends_open = quote == "" and code.endswith("(")
        if aligned > 0 or (parens > 0 and not ends_open):
            aligned = max(0, aligned + parens)
        # A block opened on a continuation line belongs to the statement's first line.
        opened = statement if quote == "" and OPENS.search(code.strip()) else None
        continued = quote == "" and bool(CONTINUES.search(code))


def layout_faults(path, name):
    """The lines of one script that break the layout rule, as 'name:line: why'."""
    faults = []
    with open(path, encoding="utf-8") as handle:
        lines = handle.read().split("\n")
    for number, line, kind, indent, _, opened in script_lines(lines):
        if kind == "here":
            continue
        if "\t" in line[:len(line) - len(line.lstrip())]:
            faults.append(f"{name}:{number}: a tab in the indent")
        if kind != "code":
            continue
        if indent % INDENT:
            faults.append(f"{name}:{number}: indented {indent} spaces, not a multiple of {INDENT}")
        elif opened is not None and indent > opened + INDENT:
            faults.append(f"{name}:{number}: indented {indent - opened} spaces past the line "
                          f"that opens its block, not {INDENT}")
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    scripts = shell_scripts(root)
    if not scripts:
        print("shell_scripts_check: no shell script found", file=sys.stderr)
        return 1
    failed = False
    shellcheck = shutil.which("shellcheck")
    if shellcheck is None:
        print("shell_scripts_check: shellcheck is not installed (tools/setup.sh installs it)")
        failed = True
    else:
        # From the top, so that every script finds the tree's .shellcheckrc.
        result = subprocess.run([shellcheck, *scripts], cwd=root, capture_output=True, text=True)
        if result.returncode != 0:
            print(result.stdout + result.stderr)
            print("shell_scripts_check: shellcheck found the faults above")
            failed = True
    faults = [f for s in scripts for f in layout_faults(os.path.join(root, s), s)]
    for fault in faults:
        print(fault)
    if faults:
        print(f"shell_scripts_check: {len(faults)} lines not indented {INDENT} spaces a level")
        failed = True
    if failed:
        return 1
    print(f"shell_scripts_check: {len(scripts)} scripts, shellcheck clean, indented {INDENT} spaces a level")
    return 0


if __name__ == "__main__":
    sys.exit(main())
