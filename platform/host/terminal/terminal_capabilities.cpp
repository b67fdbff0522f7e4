#include "private/terminal_capabilities.hpp"

#include <algorithm>
#include <string_view>

#include "common/picture.hpp"
// Last: it defines macros by the names of the database's capabilities (`columns`, `lines`,
// ...), which no code after it may use.
#include <term.h>

namespace pc {

namespace {

// The PC's colours in the ANSI set's order (black, red, green, yellow, blue, magenta, cyan,
// white): the PC's blue is ANSI 4, its red ANSI 1, its cyan and brown ANSI 6 and 3.
constexpr int ansiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int brightBit = 8;

// Without its padding ("$<5>": delays for the terminals of a serial line's day, which no
// terminal now needs and which only the database's own output routine understands).
std::string withoutPadding(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "$<") {
            const std::size_t end = text.find('>', i);
            if (end != std::string_view::npos) {
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The entry's string capability `name` as it is sent; empty when the entry has none.
std::string stringCapability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return withoutPadding(value);
}

// The entry's string capability `name` with its parameters left in (expanded by expand()).
std::string parameterCapability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

std::string expand(const std::string& capability, int first, int second = 0) {
    if (capability.empty()) return {};
    const char* out = tiparm(capability.c_str(), first, second);
    return out ? withoutPadding(out) : std::string();
}

// Whether `sequence` is one select-graphic-rendition sequence (CSI parameters m).
bool isSgr(std::string_view sequence) {
    return sequence.size() >= 3 && sequence.starts_with("\x1b[") && sequence.back() == 'm' &&
           sequence.find_first_not_of("0123456789;:", 2) == sequence.size() - 1;
}

// Two colour settings sent as one where both are SGR sequences: the same colours in fewer
// bytes, as xterm-compatible terminals have always taken them.
std::string joined(const std::string& first, const std::string& second) {
    if (isSgr(first) && isSgr(second) && first.size() > 3 && second.size() > 3)
        return first.substr(0, first.size() - 1) + ';' + second.substr(2);
    return first + second;
}

// The terminal family `term` belongs to: "xterm" takes xterm, xterm-256color and
// screen.xterm-256color's kind alike ("screen.xterm..." is screen's).
bool inFamily(std::string_view term, std::string_view family) {
    if (!term.starts_with(family)) return false;
    return term.size() == family.size() || term[family.size()] == '-' || term[family.size()] == '.';
}

int brightness(Rgb colour) { return 299 * colour.red + 587 * colour.green + 114 * colour.blue; }

struct Entry {
    std::string name;
    int colours;
    std::string setForeground, setBackground;  // setaf and setab, or else setf and setb
    bool ansiOrder;                            // setaf/setab (ANSI order) rather than setf/setb (the PC's)
    std::string reset, bold, reverse;
    bool linuxConsole;
};

std::string foreground8(const Entry& e, int pc) { return expand(e.setForeground, e.ansiOrder ? ansiOf[pc] : pc); }
std::string background8(const Entry& e, int pc) { return expand(e.setBackground, e.ansiOrder ? ansiOf[pc] : pc); }

// An entry of this many colours takes a colour as its red, green and blue in one number.
constexpr int directColours = 1 << 24;

ColourDepth depthOf(const Entry& e, const char* colorterm) {
    if (e.setForeground.empty() || e.setBackground.empty()) return ColourDepth::monochrome;
    if (e.ansiOrder && e.colours >= directColours) return ColourDepth::trueColour;
    if (e.ansiOrder && e.colours >= 256) return colourDepthFor(colorterm);
    if (e.ansiOrder && e.colours >= 16) return ColourDepth::palette16;
    if (e.colours >= 8) return ColourDepth::palette8;
    return ColourDepth::monochrome;
}

// What shows PC attribute `attr` (foreground + 16 x background) at `depth`.
std::string coloursOf(const Entry& e, ColourDepth depth, int attr) {
    const int foreground = attr & 0x0F, background = attr >> 4;
    switch (depth) {
        case ColourDepth::trueColour: {
            // Such entries take the numbers below 8 for the ANSI colours: black is sent as the
            // blue of 8 in 255, which no eye tells from it.
            const auto direct = [](int colour) {
                const Rgb c = textPalette()[colour];
                return std::max(8, c.red << 16 | c.green << 8 | c.blue);
            };
            return joined(expand(e.setForeground, direct(foreground)), expand(e.setBackground, direct(background)));
        }
        case ColourDepth::palette256:
            return joined(expand(e.setForeground, palette256Of(foreground)),
                          expand(e.setBackground, palette256Of(background)));
        case ColourDepth::palette16:
            return joined(expand(e.setForeground, ansiOf[foreground & 7] + (foreground & brightBit)),
                          expand(e.setBackground, ansiOf[background]));
        case ColourDepth::palette8: {
            // Bold brightens the foreground, as on the Linux console, the PC's own 8
            // backgrounds and 16 foregrounds; only a reset takes bold away again.
            std::string out = e.reset;
            if ((foreground & brightBit) && !e.reset.empty()) out += e.bold;
            return out + joined(foreground8(e, foreground & 7), background8(e, background));
        }
        case ColourDepth::monochrome: {
            // As on the PC's monochrome screen: the bright colours bright (here bold), and a
            // background lighter than the text in reverse video.
            if (e.reset.empty()) return {};
            std::string out = e.reset;
            if (brightness(textPalette()[background]) > brightness(textPalette()[foreground])) out += e.reverse;
            if (foreground & brightBit) out += e.bold;
            return out;
        }
    }
    return {};
}

std::string coloursNote(const Entry& e, ColourDepth depth, const std::string& programTitle) {
    const std::string terminal = "this terminal (TERM=" + e.name + ")";
    if (depth == ColourDepth::palette8 && !e.linuxConsole) {
        const bool bold = !e.bold.empty() && !e.reset.empty();
        return terminal + " has 8 colours, so " + programTitle + " shows its 16 as the nearest of them" +
               (bold ? ", the bright ones in bold" : "");
    }
    if (depth != ColourDepth::monochrome) return {};
    std::vector<std::string> ways;
    if (!e.reset.empty() && !e.reverse.empty()) ways.push_back("light backgrounds in reverse video");
    if (!e.reset.empty() && !e.bold.empty()) ways.push_back("bright text in bold");
    std::string how = programTitle + " shows its pages without them";
    if (!ways.empty()) how = programTitle + " shows " + ways[0] + (ways.size() > 1 ? " and " + ways[1] : "");
    return terminal + " has no colours, so " + how;
}

PaintSequences paintSequencesOf(const Entry& e, ColourDepth depth, const std::string& clear) {
    // True colour that COLORTERM asked for, not the entry: xterm's own sequences.
    const bool xtermTrueColour = depth == ColourDepth::trueColour && e.colours < directColours;
    PaintSequences paint = xtermTrueColour ? xtermPaintSequences(depth) : PaintSequences{};
    paint.clear = e.reset + clear;
    if (!xtermTrueColour)
        for (int attr = 0; attr < 128; ++attr) paint.colours[attr] = coloursOf(e, depth, attr);
    // Nearly every entry places the cursor the ANSI way, which the painter writes itself.
    const std::string cup = parameterCapability("cup");
    const bool ansi =
        expand(cup, 0, 0) == "\x1b[1;1H" && expand(cup, 4, 9) == "\x1b[5;10H" && expand(cup, 123, 45) == "\x1b[124;46H";
    if (!ansi) paint.moveTo = [cup](int row, int column) { return expand(cup, row - 1, column - 1); };
    return paint;
}

ModeSequences modeSequencesOf(const Entry& e, const std::string& clear) {
    ModeSequences modes;
    const std::string alternate = stringCapability("smcup"), normal = stringCapability("rmcup");
    const std::string noWrap = stringCapability("rmam"), wrap = stringCapability("smam");
    const std::string hide = stringCapability("civis"), show = stringCapability("cnorm");
    const bool alternateScreen = !alternate.empty() && !normal.empty();
    modes.enter = (alternateScreen ? alternate : "") + noWrap + hide + e.reset + clear;
    // Without an alternate screen the shell takes up again on a blank terminal, not in the
    // middle of the last picture.
    modes.leave = e.reset + (alternateScreen ? "" : clear) + (noWrap.empty() ? "" : wrap) + (hide.empty() ? "" : show) +
                  (alternateScreen ? normal : "");

    const ModeSequences xterm = xtermModeSequences();
    const bool xtermLike =
        tigetflag("XT") > 0 || inFamily(e.name, "xterm") || inFamily(e.name, "screen") || inFamily(e.name, "tmux");
    // Mouse reports in xterm's protocol, which an entry's kmous (the start of a report) names.
    const std::string mouse = stringCapability("kmous");
    if (e.linuxConsole && !mouse.empty()) {
        // The console's kernel knows only the button reports, which it sends when a mouse
        // daemon (gpm) runs.
        modes.enterMouse = "\x1b[?1000h";
        modes.leaveMouse = "\x1b[?1000l";
    } else if (xtermLike || mouse == "\x1b[M" || mouse == "\x1b[<") {
        modes.enterMouse = xterm.enterMouse;
        modes.leaveMouse = xterm.leaveMouse;
    }
    // The title: xterm's, kept on its title stack; or the status line of a terminal with one.
    const std::string toStatus = stringCapability("tsl"), fromStatus = stringCapability("fsl");
    if (xtermLike) {
        modes.titleStart = xterm.titleStart;
        modes.titleEnd = xterm.titleEnd;
        modes.titleLeave = xterm.titleLeave;
    } else if (tigetflag("hs") > 0 && !toStatus.empty() && !fromStatus.empty()) {
        modes.titleStart = toStatus;
        modes.titleEnd = fromStatus;
        modes.titleLeave = stringCapability("dsl");
    }
    return modes;
}

// Reads the entry set up by setupterm.
TerminalCapabilities capabilitiesOfEntry(const std::string& name, const char* colorterm,
                                         const std::string& programTitle) {
    TerminalCapabilities caps;
    caps.cursorAddressing = !parameterCapability("cup").empty();
    if (!caps.cursorAddressing) return caps;

    Entry e;
    e.name = name;
    e.colours = tigetnum("colors");
    e.setForeground = parameterCapability("setaf");
    e.setBackground = parameterCapability("setab");
    e.ansiOrder = !e.setForeground.empty() && !e.setBackground.empty();
    if (!e.ansiOrder) {
        e.setForeground = parameterCapability("setf");
        e.setBackground = parameterCapability("setb");
    }
    e.reset = stringCapability("sgr0");
    e.bold = stringCapability("bold");
    e.reverse = stringCapability("rev");
    if (e.reverse.empty()) e.reverse = stringCapability("smso");
    e.linuxConsole = inFamily(name, "linux");

    std::string clear = stringCapability("clear");
    if (clear.empty()) clear = expand(parameterCapability("cup"), 0, 0) + stringCapability("ed");
    caps.depth = depthOf(e, colorterm);
    caps.paint = paintSequencesOf(e, caps.depth, clear);
    caps.modes = modeSequencesOf(e, clear);
    for (const NamedKey& key : terminalDatabaseKeys()) {
        std::string bytes = stringCapability(key.name);
        if (!bytes.empty()) caps.keys.push_back({std::move(bytes), key.key});
    }
    if (std::string note = coloursNote(e, caps.depth, programTitle); !note.empty()) caps.notes.push_back(note);
    return caps;
}

}  // namespace

TerminalCapabilities xtermCompatibleTerminal(ColourDepth depth) {
    TerminalCapabilities caps;
    caps.depth = depth;
    caps.paint = xtermPaintSequences(depth);
    caps.modes = xtermModeSequences();
    return caps;
}

TerminalCapabilities readTerminalCapabilities(const char* term, const char* colorterm,
                                              const std::string& programTitle) {
    const std::string name = term ? term : "";
    int found = 0;
    // No file descriptor: only the entry is read, the terminal is left as it is.
    if (!name.empty() && setupterm(name.c_str(), -1, &found) == 0 /* OK */) {
        TerminalCapabilities caps = capabilitiesOfEntry(name, colorterm, programTitle);
        // What was read is copied out: the entry itself is not needed again.
        del_curterm(set_curterm(nullptr));
        return caps;
    }
    TerminalCapabilities caps = xtermCompatibleTerminal(colourDepthFor(colorterm));
    caps.notes.push_back((name.empty() ? std::string("TERM is not set")
                                       : "TERM=" + name + " is not in this system's terminal database") +
                         ", so " + programTitle + " takes the terminal for an xterm-compatible one");
    return caps;
}

}  // namespace pc
