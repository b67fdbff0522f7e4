#!/usr/bin/env python3
"""The documents hold together: links resolve, and every program's options are documented.

Links: every relative link and image in README.md, CONTRIBUTING.md, docs/*.md and the top
folders' README.md names a file of the tree (and a heading, for a link with a #fragment into a
Markdown file). With --installed DOC_DIR (or --install BUILD_DIR, which installs the build into
a scratch prefix first), every Markdown file installed there links only to installed files.

Options: for each --program NAME=PATH, the options that `PATH --help` lists are exactly those
of NAME's rows in the option tables of README.md and docs/*.md (tables with an "option" and a
"programs" column; "both" means every program) and exactly those of the OPTIONS section of its
manual page (desktop/man/NAME.6.in, the tag lines of .TP entries).

Usage: docs_check.py SOURCE_DIR [--program NAME=PATH ...]
                     [--installed DOC_DIR | --install BUILD_DIR --docdir REL [--cmake CMAKE]]
"""
import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile

LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z][A-Za-z0-9-]*)")
EXTERNAL = re.compile(r"^[a-z][a-z0-9+.-]*:", re.IGNORECASE)  # http:, https:, mailto:


def prose(text):
    """The Markdown text without its fenced code blocks and with inline code blanked to `x`,
    so that neither is read as a link."""
    text = re.sub(r"^```.*?^```[^\n]*$", "", text, flags=re.MULTILINE | re.DOTALL)
    return re.sub(r"`[^`\n]*`", "`x`", text)


def slug(heading):
    """The anchor a heading gets on the forge: lower case, punctuation dropped, blanks to '-'."""
    heading = re.sub(r"`", "", heading.strip().lower())
    heading = re.sub(r"[^\w\- ]", "", heading)
    return heading.replace(" ", "-")


def anchors(path):
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"^```.*?^```[^\n]*$", "", f.read(), flags=re.MULTILINE | re.DOTALL)
    return {slug(m) for m in re.findall(r"^#+\s+(.*)$", text, flags=re.MULTILINE)}


def broken_links(document, root):
    """The links of one Markdown file that name nothing under root, each with why."""
    with open(document, encoding="utf-8") as f:
        text = prose(f.read())
    problems = []
    for target in LINK.findall(text):
        if EXTERNAL.match(target):
            continue
        path, _, fragment = target.partition("#")
        resolved = os.path.normpath(os.path.join(os.path.dirname(document), path)) if path else document
        inside = os.path.commonpath([os.path.abspath(resolved), os.path.abspath(root)]) == os.path.abspath(root)
        if not inside or not os.path.exists(resolved):
            problems.append(f"{target}: no such file")
        elif fragment and resolved.endswith(".md") and slug(fragment) not in anchors(resolved):
            problems.append(f"{target}: no heading #{fragment}")
    return problems


def tree_documents(root):
    found = [os.path.join(root, "README.md"), os.path.join(root, "CONTRIBUTING.md")]
    found += sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    found += sorted(p for p in glob.glob(os.path.join(root, "*", "README.md")) if "/build/" not in p)
    return [p for p in found if os.path.isfile(p)]


def installed_documents(doc_dir):
    found = []
    for folder, _, names in os.walk(doc_dir):
        found += [os.path.join(folder, n) for n in names if n.endswith(".md")]
    return sorted(found)


def check_links(documents, root, shown_root):
    failures = []
    for document in documents:
        for problem in broken_links(document, root):
            failures.append(f"{os.path.relpath(document, shown_root)}: link {problem}")
    return failures


def help_options(binary):
    out = subprocess.run([binary, "--help"], capture_output=True, text=True, check=True).stdout
    return set(OPTION.findall(out))


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def table_options(documents, programs):
    """From each option table: the options of each program's rows."""
    found = {name: set() for name in programs}
    for document in documents:
        with open(document, encoding="utf-8") as f:
            lines = f.read().replace("\\|", "/").splitlines()
        for i, line in enumerate(lines):
            header = [c.lower() for c in cells(line)] if line.startswith("|") else []
            if "option" not in header or "programs" not in header:
                continue
            option_at, programs_at = header.index("option"), header.index("programs")
            for row in lines[i + 2:]:
                if not row.startswith("|"):
                    break
                row_cells = cells(row)
                for name in programs:
                    takes = row_cells[programs_at]
                    if takes == "both" or re.search(rf"\b{re.escape(name)}\b", takes):
                        found[name] |= set(OPTION.findall(row_cells[option_at]))
    return found


def manual_options(page):
    """The options in the tags of the .TP entries of the page's OPTIONS section."""
    with open(page, encoding="utf-8") as f:
        lines = f.read().splitlines()
    found, in_options = set(), False
    for i, line in enumerate(lines):
        if line.startswith(".SH"):
            in_options = line.split(None, 1)[1:] == ["OPTIONS"]
        elif in_options and line.startswith(".TP") and i + 1 < len(lines):
            tag = re.sub(r"\\f[BIRP]|\\f\(..", "", lines[i + 1]).replace("\\-", "-")
            tag = re.sub(r"^\.\w+\s*", "", tag)
            found |= set(OPTION.findall(tag))
    return found


def check_options(root, programs):
    failures = []
    documents = [os.path.join(root, "README.md")] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    tables = table_options(documents, programs)
    for name, binary in programs.items():
        listed = help_options(binary)
        if not listed:
            failures.append(f"{name} --help lists no options")
        page = os.path.join(root, "desktop", "man", f"{name}.6.in")
        for where, documented in (("the option tables of README.md and docs/", tables[name]),
                                  (os.path.relpath(page, root), manual_options(page))):
            for option in sorted(listed - documented):
                failures.append(f"{name} --help lists {option}, not given for {name} in {where}")
            for option in sorted(documented - listed):
                failures.append(f"{option} is given for {name} in {where}, but {name} --help does not list it")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("--program", action="append", default=[], metavar="NAME=PATH")
    parser.add_argument("--installed", metavar="DOC_DIR")
    parser.add_argument("--install", metavar="BUILD_DIR")
    parser.add_argument("--docdir", default="share/doc/pcquiz")
    parser.add_argument("--cmake", default="cmake")
    args = parser.parse_args()
    root = os.path.abspath(args.source)

    failures = check_links(tree_documents(root), root, root)
    if args.installed:
        failures += check_links(installed_documents(args.installed), args.installed, args.installed)
    if args.install:
        with tempfile.TemporaryDirectory() as prefix:
            subprocess.run([args.cmake, "--install", args.install, "--prefix", prefix],
                           check=True, stdout=subprocess.DEVNULL)
            doc_dir = os.path.join(prefix, args.docdir)
            documents = installed_documents(doc_dir)
            if not documents:
                failures.append(f"the install puts no documents in {args.docdir}")
            failures += [f"installed {f}" for f in check_links(documents, doc_dir, doc_dir)]
    programs = dict(p.split("=", 1) for p in args.program)
    failures += check_options(root, programs)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
