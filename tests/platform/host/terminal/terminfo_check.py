#!/usr/bin/env python3
"""Checks a terminal run against the terminal's entry in the terminal database, read through
ncurses itself (Python's curses module: setupterm, tigetstr, tparm).

  terminfo_check.py bytes TERM FILE
      FILE holds every byte the program wrote to a terminal named TERM. Each escape sequence
      and control character in it must come from the entry: one of its strings, the cursor
      address or a colour it makes from its parameters; or, where the entry says the terminal
      is xterm-like, xterm's title and mouse modes; mouse modes where it has kmous (the Linux
      console's kernel: the button reports alone).
  terminfo_check.py pane TERM CAPTURE GOLDEN COLUMNS ROWS
      CAPTURE is `tmux capture-pane -e -p -N` of a pane that shows the page of GOLDEN (a
      golden page dump: text and attributes) with COLUMNS and ROWS of margin before it. Each
      cell's character must be the page's (the pointer's cell aside), and its colours those
      the page's attribute takes at the entry's colour depth.
Prints the problems found (at most a few of each kind) and exits 1 when there are any.
"""
import curses
import re
import sys

ESC = 0x1B


def padding_removed(text):
    return re.sub(rb"\$<[0-9.*/]*>", b"", text)


def tokens(data):
    """The escape sequences and control characters of `data`, in order (text left out)."""
    out = []
    i = 0
    while i < len(data):
        byte = data[i]
        if byte == ESC:
            if i + 1 >= len(data):
                out.append(data[i:])
                break
            kind = data[i + 1]
            if kind == ord("["):
                j = i + 2
                while j < len(data) and 0x20 <= data[j] <= 0x3F:
                    j += 1
                out.append(data[i : j + 1])
                i = j + 1
            elif kind == ord("]"):
                ends = [e for e in (data.find(b"\x07", i), data.find(b"\x1b\\", i)) if e >= 0]
                end = min(ends) if ends else len(data) - 1
                end += 2 if data[end] == ESC else 1
                out.append(data[i:end])
                i = end
            elif 0x20 <= kind <= 0x2F:
                out.append(data[i : i + 3])
                i += 3
            else:
                out.append(data[i : i + 2])
                i += 2
        elif byte < 0x20 or byte == 0x7F:
            out.append(data[i : i + 1])
            i += 1
        else:
            i += 1
    return out


class Entry:
    def __init__(self, term):
        curses.setupterm(term, sys.stdout.fileno())
        self.term = term
        self.colours = curses.tigetnum("colors")
        family = re.match(r"(xterm|screen|tmux)([-.]|$)", term)
        self.xterm_like = bool(family) or curses.tigetflag("XT") > 0
        self.linux = re.match(r"linux([-.]|$)", term) is not None
        self.mouse = self.string("kmous")
        self.status_line = curses.tigetflag("hs") > 0 and self.string("tsl") and self.string("fsl")

    @staticmethod
    def string(name):
        value = curses.tigetstr(name)
        return padding_removed(value) if value else b""

    @staticmethod
    def expanded(name, *parameters):
        value = curses.tigetstr(name)
        return padding_removed(curses.tparm(value, *parameters)) if value else b""

    def plain_tokens(self):
        """The sequences of the entry's parameterless strings the host may send."""
        names = ["smcup", "rmcup", "rmam", "smam", "civis", "cnorm", "sgr0", "clear", "ed",
                 "bold", "rev", "smso", "dsl", "bel", "cr", "ind", "nel"]
        found = set()
        for name in names:
            found.update(tokens(self.string(name)))
        return found

    def colour_tokens(self):
        found = set()
        for n in range(min(max(self.colours, 0), 256)):
            for name in ("setaf", "setab", "setf", "setb"):
                found.update(tokens(self.expanded(name, n)))
        return found


def sgr_groups(parameters):
    """The parameters of one SGR sequence as the groups that belong together (38;5;N ...)."""
    parts = parameters.split(b";") if parameters else [b""]
    groups = []
    while parts:
        part = parts.pop(0)
        if part in (b"38", b"48") and parts:
            take = 2 if parts[0] == b"5" else 4 if parts[0] == b"2" else 0
            groups.append(b";".join([part] + parts[: take]))
            del parts[: take]
        else:
            groups.append(part)
    return groups


def check_bytes(term, path):
    entry = Entry(term)
    data = open(path, "rb").read()
    plain = entry.plain_tokens()
    colours = entry.colour_tokens()
    mouse_modes = {b"1000"} if entry.linux else {b"1000", b"1002", b"1003", b"1006"}
    problems = []
    seen = set()
    for token in tokens(data):
        if token in plain:
            continue
        csi = re.fullmatch(rb"\x1b\[([0-9;?]*)([A-Za-z])", token)
        allowed = False
        if csi and csi.group(2) == b"H":
            numbers = [int(n or 1) for n in csi.group(1).split(b";")] + [1, 1]
            allowed = entry.expanded("cup", numbers[0] - 1, numbers[1] - 1) == token
        elif csi and csi.group(2) == b"m":
            allowed = all(b"\x1b[" + group + b"m" in plain | colours for group in sgr_groups(csi.group(1)))
        elif csi and csi.group(2) in (b"h", b"l") and csi.group(1).startswith(b"?"):
            modes = set(csi.group(1)[1:].split(b";"))
            allowed = (entry.mouse or entry.xterm_like) and modes <= mouse_modes
        elif csi and csi.group(2) == b"t":
            allowed = entry.xterm_like and csi.group(1) in (b"22;0", b"23;0")
        elif token.startswith(b"\x1b]"):
            if entry.xterm_like:
                allowed = re.fullmatch(rb"\x1b\]2;[^\x07\x1b]*\x07", token) is not None
            elif entry.status_line:
                allowed = token.startswith(entry.string("tsl")) and token.endswith(entry.string("fsl"))
        if not allowed and token not in seen:
            seen.add(token)
            problems.append(token)
    for token in problems[:8]:
        print(f"FAIL: TERM={term}: {token!r} is not a capability of the entry")
    if not any(t.endswith(b"H") for t in tokens(data)):
        problems.append(b"")
        print(f"FAIL: TERM={term}: no cursor addressing at all in what was written")
    return 1 if problems else 0


# The PC's 16 text colours, and the nearest entry of the 256-colour table to each (the cube
# and the grey ramp, 16-255: terminals theme the first 16).
PC_COLOURS = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
              (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
              (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]
PALETTE_256 = [16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231]
ANSI_OF = [0, 4, 2, 6, 1, 5, 3, 7]
POINTER = "\u2196"


def brightness(colour):
    red, green, blue = colour
    return 299 * red + 587 * green + 114 * blue


def expected_look(entry, attribute):
    """(foreground, background, bold, reverse) of a PC attribute at the entry's depth."""
    foreground, background = attribute & 0x0F, (attribute >> 4) & 0x07
    if entry.colours >= 256:
        return (("256", PALETTE_256[foreground]), ("256", PALETTE_256[background]), False, False)
    if entry.colours >= 8:
        return (("ansi", ANSI_OF[foreground & 7]), ("ansi", ANSI_OF[background]), foreground >= 8, False)
    reverse = brightness(PC_COLOURS[background]) > brightness(PC_COLOURS[foreground])
    return (None, None, foreground >= 8, reverse)


def pane_cells(capture):
    """Each row of the pane as (character, (foreground, background, bold, reverse)) cells."""
    look = [None, None, False, False]
    rows = []
    for line in capture.split("\n"):
        cells = []
        for piece in re.split(r"(\x1b\[[0-9;]*m)", line):
            if not piece.startswith("\x1b["):
                cells.extend((ch, tuple(look)) for ch in piece)
                continue
            parts = [int(p or 0) for p in piece[2:-1].split(";")] or [0]
            while parts:
                p = parts.pop(0)
                if p == 0:
                    look = [None, None, False, False]
                elif p == 1:
                    look[2] = True
                elif p == 22:
                    look[2] = False
                elif p == 7:
                    look[3] = True
                elif p == 27:
                    look[3] = False
                elif p in (38, 48) and parts and parts[0] == 5:
                    look[0 if p == 38 else 1] = ("256", parts[1])
                    del parts[:2]
                elif p in (38, 48) and parts and parts[0] == 2:
                    look[0 if p == 38 else 1] = ("rgb", tuple(parts[1:4]))
                    del parts[:4]
                elif 30 <= p <= 37 or 40 <= p <= 47:
                    look[0 if p < 40 else 1] = ("ansi", p % 10)
                elif 90 <= p <= 97 or 100 <= p <= 107:
                    look[0 if p < 100 else 1] = ("ansi", p % 10 + 8)
                elif p in (39, 49):
                    look[0 if p == 39 else 1] = None
        rows.append(cells)
    return rows


def golden_page(path):
    lines = open(path, encoding="utf-8").read().split("\n")
    text = [line[1:-1] for line in lines if line.startswith("|") and line.endswith("|")]
    at = lines.index(next(line for line in lines if line.startswith("attributes:")))
    attributes = [[int(row[i : i + 2], 16) for i in range(0, len(row), 2)] for row in lines[at + 1 : at + 26]]
    return text, attributes


def check_pane(term, capture_path, golden_path, margin_columns, margin_rows):
    entry = Entry(term)
    rows = pane_cells(open(capture_path, encoding="utf-8").read())
    text, attributes = golden_page(golden_path)
    problems = []
    blank = (" ", (None, None, False, False))
    for r in range(25):
        cells = rows[margin_rows + r][margin_columns : margin_columns + 80] if margin_rows + r < len(rows) else []
        # tmux leaves out the blank cells in the terminal's own colours at a row's end.
        cells += [blank] * (80 - len(cells))
        # The pointer, which the page's dump leaves out, is the one cell that may differ.
        shown = "".join(text[r][c] if ch == POINTER else ch for c, (ch, _) in enumerate(cells))
        if shown != text[r]:
            problems.append(f"row {r + 1} reads '{shown.rstrip()}', not '{text[r].rstrip()}'")
            continue
        for c, (ch, look) in enumerate(cells):
            if ch == POINTER:
                continue
            want = expected_look(entry, attributes[r][c])
            if look != want:
                problems.append(f"row {r + 1} column {c + 1} (attribute {attributes[r][c]:02X}) shows {look}, not {want}")
                break
    for problem in problems[:6]:
        print(f"FAIL: TERM={term}: {problem}")
    return 1 if problems else 0


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "bytes":
        return check_bytes(sys.argv[2], sys.argv[3])
    if len(sys.argv) == 7 and sys.argv[1] == "pane":
        return check_pane(sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]), int(sys.argv[6]))
    print(__doc__.strip().split("\n\n")[0], file=sys.stderr)
    print("usage: terminfo_check.py bytes TERM FILE | pane TERM CAPTURE GOLDEN COLUMNS ROWS", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
