// What the terminal host takes from the real entries of the terminal database (Debian's
// ncurses-base): how each terminal is drawn on, which modes it gets, what the player is told,
// and how its keys are read.
#include "terminal/private/terminal_capabilities.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::ColourDepth;
using pc::InputEvent;
using pc::Key;
using pc::TerminalCapabilities;

TerminalCapabilities terminal(const char* term, const char* colorterm = nullptr) {
    return pc::readTerminalCapabilities(term, colorterm, "Plumwick");
}

const std::string xtermMouse = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
const std::string xtermTitle = "\x1b[22;0t\x1b]2;";

struct TerminalCase {
    const char* term;
    const char* colorterm;
    ColourDepth depth;
    std::string enter, leave;  // the modes, the mouse and title aside
    std::string enterMouse, titleStart;
    // How three PC attributes are shown: black on light grey, yellow on light grey (bright),
    // light grey on blue.
    std::string blackOnGrey, yellowOnGrey, greyOnBlue;
    std::vector<std::string> notes;
};

const std::vector<TerminalCase> terminalCases = {
    {"xterm-256color",
     nullptr,
     ColourDepth::palette256,
     // The entry's alternate screen keeps the title on xterm's stack too; its sgr0 picks the
     // character set as well.
     "\x1b[?1049h\x1b[22;0;0t\x1b[?7l\x1b[?25l\x1b(B\x1b[m\x1b[H\x1b[2J",
     "\x1b(B\x1b[m\x1b[?7h\x1b[?12l\x1b[?25h\x1b[?1049l\x1b[23;0;0t",
     xtermMouse,
     xtermTitle,
     "\x1b[38;5;16;48;5;248m",
     "\x1b[38;5;227;48;5;248m",
     "\x1b[38;5;248;48;5;19m",
     {}},
    {"xterm-256color",
     "truecolor",
     ColourDepth::trueColour,
     "\x1b[?1049h\x1b[22;0;0t\x1b[?7l\x1b[?25l\x1b(B\x1b[m\x1b[H\x1b[2J",
     "\x1b(B\x1b[m\x1b[?7h\x1b[?12l\x1b[?25h\x1b[?1049l\x1b[23;0;0t",
     xtermMouse,
     xtermTitle,
     "\x1b[38;2;0;0;0;48;2;170;170;170m",
     "\x1b[38;2;255;255;85;48;2;170;170;170m",
     "\x1b[38;2;170;170;170;48;2;0;0;170m",
     {}},
    // No automatic margins to turn off: screen's entry has none.
    {"screen-256color",
     nullptr,
     ColourDepth::palette256,
     "\x1b[?1049h\x1b[?25l\x1b[m\x0f\x1b[H\x1b[J",
     "\x1b[m\x0f\x1b[34h\x1b[?25h\x1b[?1049l",
     xtermMouse,
     xtermTitle,
     "\x1b[38;5;16;48;5;248m",
     "\x1b[38;5;227;48;5;248m",
     "\x1b[38;5;248;48;5;19m",
     {}},
    // tmux's entry has a status line, but its family takes xterm's title with the stack.
    {"tmux-256color",
     nullptr,
     ColourDepth::palette256,
     "\x1b[?1049h\x1b[?25l\x1b[m\x0f\x1b[H\x1b[J",
     "\x1b[m\x0f\x1b[34h\x1b[?25h\x1b[?1049l",
     xtermMouse,
     xtermTitle,
     "\x1b[38;5;16;48;5;248m",
     "\x1b[38;5;227;48;5;248m",
     "\x1b[38;5;248;48;5;19m",
     {}},
    // The Linux console: no alternate screen, so the run ends on a cleared one; the kernel's
    // button reports only; the PC's colours exactly, bold for the bright foregrounds.
    {"linux",
     nullptr,
     ColourDepth::palette8,
     "\x1b[?7l\x1b[?25l\x1b[?1c\x1b[m\x0f\x1b[H\x1b[J",
     "\x1b[m\x0f\x1b[H\x1b[J\x1b[?7h\x1b[?25h\x1b[?0c",
     "\x1b[?1000h",
     "",
     "\x1b[m\x0f\x1b[30;47m",
     "\x1b[m\x0f\x1b[1m\x1b[33;47m",
     "\x1b[m\x0f\x1b[37;44m",
     {}},
    // xterm's 8 colours: the same mapping, said to be the nearest.
    {"xterm",
     nullptr,
     ColourDepth::palette8,
     "\x1b[?1049h\x1b[22;0;0t\x1b[?7l\x1b[?25l\x1b(B\x1b[m\x1b[H\x1b[2J",
     "\x1b(B\x1b[m\x1b[?7h\x1b[?12l\x1b[?25h\x1b[?1049l\x1b[23;0;0t",
     xtermMouse,
     xtermTitle,
     "\x1b(B\x1b[m\x1b[30;47m",
     "\x1b(B\x1b[m\x1b[1m\x1b[33;47m",
     "\x1b(B\x1b[m\x1b[37;44m",
     {"this terminal (TERM=xterm) has 8 colours, so Plumwick shows its 16 as the nearest of them, the bright ones "
      "in bold"}},
    // A VT100: no colours, its padding left out; a light background in reverse video.
    {"vt100",
     nullptr,
     ColourDepth::monochrome,
     "\x1b[?7l\x1b[m\x0f\x1b[H\x1b[J",
     "\x1b[m\x0f\x1b[H\x1b[J\x1b[?7h",
     "",
     "",
     "\x1b[m\x0f\x1b[7m",
     "\x1b[m\x0f\x1b[1m",
     "\x1b[m\x0f",
     {"this terminal (TERM=vt100) has no colours, so Plumwick shows light backgrounds in reverse video and "
      "bright text in bold"}},
    // A name the database lacks: an xterm-compatible terminal, and the player is told.
    {"no-such-terminal",
     nullptr,
     ColourDepth::palette256,
     "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J",
     "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l",
     xtermMouse,
     xtermTitle,
     "\x1b[38;5;16;48;5;248m",
     "\x1b[38;5;227;48;5;248m",
     "\x1b[38;5;248;48;5;19m",
     {"TERM=no-such-terminal is not in this system's terminal database, so Plumwick takes the terminal for an "
      "xterm-compatible one"}},
    {nullptr,
     "24bit",
     ColourDepth::trueColour,
     "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J",
     "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l",
     xtermMouse,
     xtermTitle,
     "\x1b[38;2;0;0;0;48;2;170;170;170m",
     "\x1b[38;2;255;255;85;48;2;170;170;170m",
     "\x1b[38;2;170;170;170;48;2;0;0;170m",
     {"TERM is not set, so Plumwick takes the terminal for an xterm-compatible one"}},
};

TEST(TerminalCapabilities, EachTerminalIsTakenByItsEntry) {
    for (const TerminalCase& c : terminalCases) {
        const std::string name = c.term ? c.term : "(unset)";
        const TerminalCapabilities caps = terminal(c.term, c.colorterm);
        EXPECT_TRUE(caps.cursorAddressing) << name;
        EXPECT_EQ(caps.depth, c.depth) << name;
        EXPECT_EQ(caps.modes.enter, c.enter) << name;
        EXPECT_EQ(caps.modes.leave, c.leave) << name;
        EXPECT_EQ(caps.modes.enterMouse, c.enterMouse) << name;
        EXPECT_EQ(caps.modes.titleStart, c.titleStart) << name;
        EXPECT_EQ(caps.paint.colours[0x70], c.blackOnGrey) << name;
        EXPECT_EQ(caps.paint.colours[0x7E], c.yellowOnGrey) << name;
        EXPECT_EQ(caps.paint.colours[0x17], c.greyOnBlue) << name;
        EXPECT_EQ(caps.notes, c.notes) << name;
    }
}

TEST(TerminalCapabilities, ATerminalThatCannotPlaceTheCursorIsRefused) {
    EXPECT_FALSE(terminal("dumb").cursorAddressing);
}

TEST(TerminalCapabilities, AStatusLineCarriesTheTitleWhereTheTerminalHasOne) {
    // rxvt's entry has a status line (its title) and is no xterm by name.
    const TerminalCapabilities caps = terminal("rxvt-unicode-256color");
    EXPECT_EQ(caps.modes.titleStart, "\x1b]2;");
    EXPECT_EQ(caps.modes.titleEnd, "\x07");
    EXPECT_EQ(caps.modes.titleLeave, "\x1b]2;\x07");
    EXPECT_EQ(caps.modes.enterMouse, xtermMouse) << "its kmous names xterm's reports";
}

TEST(TerminalCapabilities, TheLinuxConsolePaintsThePcColoursWithItsOwnSequences) {
    pc::TextScreen screen;
    screen.setColour(14, 1);  // yellow on blue
    screen.clear();
    pc::ScreenPainter painter(terminal("linux").paint);
    const std::string out = painter.paint(screen);
    EXPECT_EQ(out.rfind("\x1b[m\x0f\x1b[H\x1b[J", 0), 0u) << "cleared by the entry's own sgr0 and clear";
    EXPECT_NE(out.find("\x1b[1;1H\x1b[m\x0f\x1b[1m\x1b[33;44m" + std::string(80, ' ')), std::string::npos);
    EXPECT_EQ(out.find("38;"), std::string::npos) << "no colour the console lacks";
}

TEST(TerminalCapabilities, ACursorAddressOfAnotherFormIsTheEntrysOwn) {
    // A VT52 places the cursor with ESC Y and the row and column as characters from 32.
    const TerminalCapabilities caps = terminal("vt52");
    ASSERT_TRUE(caps.paint.moveTo);
    EXPECT_EQ(caps.paint.moveTo(5, 10), "\x1bY$)");
    pc::TextScreen screen;
    pc::ScreenPainter painter(caps.paint);
    painter.paint(screen);
    screen.locate(3, 2);
    screen.write("x");
    EXPECT_EQ(painter.paint(screen), "\x1bY\"!x");
}

InputEvent key(Key k) { return InputEvent::keystroke(k); }

struct TerminalKeysCase {
    const char* term;
    std::string bytes;
    std::vector<InputEvent> events;
};

const InputEvent f1 = key({0, 59, 0}), f5 = key({0, 63, 0}), f12 = key({0, 134, 0});
const InputEvent up = key({0, 72, 0x80}), home = key({0, 71, 0x80}), end = key({0, 79, 0x80});
const InputEvent shiftTab = key({0, 15, 0}), altX = key({0, 45, 0});

const std::vector<TerminalKeysCase> terminalKeysCases = {
    {"linux", "\x1b[[A", {f1}},
    {"linux", "\x1b[[E", {f5}},
    {"linux", "\x1b[1~\x1b[4~", {home, end}},
    {"linux", "\x1b\t", {shiftTab}},  // the console's Shift+Tab, no Alt chord
    {"linux", "\x1b[A", {up}},
    {"linux", "\x1bx", {altX}},
    {"xterm-256color", "\x1bOP", {f1}},
    {"xterm-256color", "\x1b[11~", {f1}},  // the older xterm form
    {"xterm-256color", "\x1b[24~", {f12}},
    {"xterm-256color", "\x1bOH\x1bOF", {home, end}},
    {"xterm-256color", "\x1b[H\x1b[F", {home, end}},
    {"xterm-256color", "\x1b[Z", {shiftTab}},
    {"xterm-256color", "\x1b[1;5A", {up}},
    {"xterm-256color", "\x1bx", {altX}},
    {"screen-256color", "\x1b[1~\x1b[4~", {home, end}},
    {"tmux-256color", "\x1bOA\x1b[A", {up, up}},
    {"vt100", "\x1bOP\x1bOA", {f1, up}},
    {"vt100", "\x1bx", {altX}},
    {"vt52",
     "\x1b"
     "A",
     {up}},  // a VT52's up, which elsewhere is Alt+A
};

std::string describe(const std::vector<InputEvent>& events) {
    std::string out;
    for (const InputEvent& e : events)
        out += "key(" + std::to_string(e.key.ch) + "," + std::to_string(e.key.scan) + "," +
               std::to_string(e.key.flags) + ") ";
    return out;
}

TEST(TerminalCapabilities, EachTerminalsKeysAreReadWholeHoweverTheyArrive) {
    for (const TerminalKeysCase& c : terminalKeysCases) {
        const TerminalCapabilities caps = terminal(c.term);
        pc::InputDecoder whole(caps.keys);
        EXPECT_EQ(describe(whole.feed(c.bytes)), describe(c.events)) << c.term << " " << c.bytes.substr(1);
        EXPECT_FALSE(whole.waitingForMore()) << c.term << " " << c.bytes.substr(1);
        pc::InputDecoder bytewise(caps.keys);
        std::vector<InputEvent> events;
        for (char byte : c.bytes) {
            const std::vector<InputEvent> got = bytewise.feed(std::string(1, byte));
            events.insert(events.end(), got.begin(), got.end());
        }
        EXPECT_EQ(describe(events), describe(c.events)) << c.term << " " << c.bytes.substr(1) << ", a byte a read";
    }
}

TEST(TerminalCapabilities, ALoneEscIsEscOnceNothingFollowsOnEveryTerminal) {
    for (const char* term : {"linux", "xterm-256color", "screen-256color", "tmux-256color", "vt100"}) {
        pc::InputDecoder decoder(terminal(term).keys);
        EXPECT_TRUE(decoder.feed("\x1b").empty()) << term;
        EXPECT_TRUE(decoder.waitingForMore()) << term;
        EXPECT_EQ(describe(decoder.expire()), describe({key({27, 1, 0})})) << term;
    }
}

}  // namespace
