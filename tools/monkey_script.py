#!/usr/bin/env python3
"""Writes a random headless script for the monkey soak: clicks anywhere, held and paired
buttons, every key and lock state, long and comma lines, printer, files and command states.

    monkey_script.py PROGRAM EVENTS SEED > script

Each kind of event is one row of EVENT_KINDS: a weight and a function that returns the
script lines of one event. A new script command is one more row. Clicks on the program's
"exit" and the keys that end a run are a kind of their own that comes only in the last tenth
of a script, so that every run goes most of its length.
"""
import random
import sys

WIDTH_UNITS, HEIGHT_UNITS = 640, 200

# Where a click ends the program, per program: x from, x to, y from, y to (pointer units).
EXIT_AREAS = {
    "plumw10": (560, 640, 160, 184),
    "snarlgt": (550, 640, 4, 20),
}

# Points on the program's live buttons other than "exit", so that a run gets past its pages
# (questions answered, jumps made, the final page and its listing reached) more often than
# clicks anywhere alone would take it.
BUTTON_POINTS = {
    "plumw10": [(32, 24), (32, 48), (32, 72), (32, 96), (32, 168), (496, 168), (576, 120), (416, 168)],
    "snarlgt": [(26, 51), (26, 75), (26, 99), (40, 124), (40, 180), (60, 150)],
}

KEY_NAMES = [chr(c) for c in range(33, 127)] + ["Enter", "Backspace", "Tab", "Space"]
# Before the quiz frame traps them, the break keys end the program, as Esc does at a fetch.
ENDING_KEYS = ["Esc", "ctrl+c", "ctrl+break", "ctrl+scrolllock"]
BUTTONS = ["left", "right", "middle"]
PRINTABLE = [chr(c) for c in range(32, 127)]


class Monkey:
    def __init__(self, program, rng):
        self.program = program
        self.rng = rng
        self.held = set()  # buttons the script holds down

    def anywhere(self):
        """A point anywhere but the exit area."""
        x0, x1, y0, y1 = EXIT_AREAS[self.program]
        while True:
            x, y = self.rng.randrange(WIDTH_UNITS), self.rng.randrange(HEIGHT_UNITS)
            if not (x0 <= x < x1 and y0 <= y < y1):
                return x, y

    # --- the event kinds ---
    def click(self):
        x, y = self.anywhere()
        return [f"click {x} {y}", f"idle {self.rng.randint(1, 4)}"]

    def button_click(self):
        x, y = self.rng.choice(BUTTON_POINTS[self.program])
        return [f"click {x} {y}", f"idle {self.rng.randint(1, 4)}"]

    def jump(self):
        """The program's jump with a question number, most often one near the end."""
        r = self.rng
        number = str(r.choice([r.randint(1, 88), 38, 86, 87]))
        if self.program == "plumw10":
            return ["click 496 168", "idle 3", f"type {number}", "key Enter", "idle 8"]
        return ["key j"] + [f"key {c}" for c in number] + ["key Enter"]

    def answer_and_next(self):
        """An answer and "next", as a player goes through the bank."""
        points = BUTTON_POINTS[self.program]
        answer = self.rng.choice(points[:4] if self.program == "plumw10" else points[:3])
        following = points[4] if self.program == "plumw10" else self.rng.choice(points[3:])
        return [f"click {answer[0]} {answer[1]}", "idle 3", f"click {following[0]} {following[1]}", "idle 3"]

    def clicks(self):
        x, y = self.anywhere()
        n = self.rng.choice([1, 2, 3, 5, 10, self.rng.randint(1, 65535)])
        return [f"clicks {n} {x} {y}", "idle 2"]

    def move(self):
        # Now and then beyond the grid, for the driver's limits to take.
        if self.rng.random() < 0.05:
            return [f"move {self.rng.randint(-100000, 100000)} {self.rng.randint(-100000, 100000)}"]
        x, y = self.anywhere()
        return [f"move {x} {y}"]

    def press_or_release(self):
        """One button goes down or up: held for a while, paired with others, released later."""
        button = self.rng.choice(BUTTONS)
        if button in self.held:
            self.held.discard(button)
            return [f"up {button}"]
        self.held.add(button)
        x, y = self.anywhere()
        return [f"move {x} {y}", f"down {button}", f"idle {self.rng.randint(1, 30)}"]

    def hold(self):
        """The left button held on a button or anywhere for a player's press, or far longer."""
        r = self.rng
        x, y = r.choice(BUTTON_POINTS[self.program]) if r.random() < 0.7 else self.anywhere()
        ms = r.choice([r.randint(50, 150), r.randint(1, 49), r.randint(151, 600), r.randint(1000, 5000)])
        return [f"move {x} {y}", f"hold {ms}"]

    def key(self):
        return [f"key {self.rng.choice(KEY_NAMES)}"]

    def locks(self):
        return [f"locks {self.rng.choice(['none', 'num', 'caps', 'num+caps'])}"]

    def typed_line(self):
        r = self.rng
        text = r.choice([
            lambda: str(r.randint(-5, 100)),
            lambda: str(r.choice([1, 38, 87, 88])),                      # the ends of the banks
            lambda: r.choice("pfPF"),                                    # the listing's choice
            lambda: f"{r.randint(0, 99)},{r.randint(0, 99)}",           # a decimal comma
            lambda: f"{r.randint(0, 99)}.{r.randint(0, 9)}",
            lambda: "".join(r.choice(PRINTABLE) for _ in range(r.randint(60, 300))),  # long
            lambda: "".join(r.choice(PRINTABLE) for _ in range(r.randint(1, 12))),
        ])()
        text = text.strip() or "x"
        return [f"type {text}", r.choice(["key Enter", "key Backspace", "idle 3"])]

    def idle(self):
        return [f"idle {self.rng.randint(1, 50)}"]

    def printer(self):
        return [f"printer {self.rng.choice(['ready', 'offline', 'paper-out', 'fault'])}"]

    def files(self):
        return [f"files {self.rng.choice(['ok', 'fail'])}"]

    def command(self):
        return [f"command {self.rng.choice(['ok', 'fail'])}"]

    def snap(self):
        return [f"snap s{self.rng.randrange(4)}"]

    def ending(self):
        if self.rng.random() < 0.5:
            x0, x1, y0, y1 = EXIT_AREAS[self.program]
            return [f"click {self.rng.randrange(x0, x1)} {self.rng.randrange(y0, y1)}", "idle 3"]
        return [f"key {self.rng.choice(ENDING_KEYS)}"]


# (weight, event kind).
EVENT_KINDS = [
    (30, Monkey.click),
    (20, Monkey.button_click),
    (2, Monkey.jump),
    (6, Monkey.answer_and_next),
    (4, Monkey.clicks),
    (8, Monkey.move),
    (8, Monkey.press_or_release),
    (6, Monkey.hold),
    (12, Monkey.key),
    (3, Monkey.locks),
    (6, Monkey.typed_line),
    (6, Monkey.idle),
    (2, Monkey.printer),
    (2, Monkey.files),
    (2, Monkey.command),
    (0.02, Monkey.snap),
    (0.3, Monkey.ending),
]


def script(program, events, seed):
    """The lines of a script of `events` events (each a line of the script)."""
    rng = random.Random(seed)
    monkey = Monkey(program, rng)
    kinds = [kind for _, kind in EVENT_KINDS]
    weights = [weight for weight, _ in EVENT_KINDS]
    early = [0 if kind is Monkey.ending else weight for weight, kind in EVENT_KINDS]
    lines = []
    while len(lines) < events:
        late = len(lines) >= events * 9 // 10
        lines.extend(rng.choices(kinds, weights if late else early)[0](monkey))
    return lines[:events]


def main():
    program, events, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    if program not in EXIT_AREAS:
        sys.exit(f"monkey_script.py: no program '{program}' (plumw10 or snarlgt)")
    sys.stdout.write("".join(line + "\n" for line in script(program, events, seed)))


if __name__ == "__main__":
    main()
