#pragma once
// What the terminal can do, from its entry in the terminal database (terminfo, through
// ncurses' libtinfo): how to place the cursor and show the PC colours, whether it has an
// alternate screen, mouse reports and a title, and the sequences its keys send.
//
// Everything the host sends comes from here, so a terminal gets only what its entry says it
// takes. A terminal the database does not know is taken for an xterm-compatible one, as
// nearly every terminal in use today is (a newer one whose entry this system lacks, or one
// reached over ssh), and the player is told so.
#include <string>
#include <vector>

#include "input_decoder.hpp"
#include "screen_painter.hpp"
#include "terminal_modes.hpp"

namespace pc {

struct TerminalCapabilities {
    // False for a terminal that cannot place the cursor (TERM=dumb), where the screen cannot
    // be drawn.
    bool cursorAddressing = true;
    ColourDepth depth = ColourDepth::palette256;
    PaintSequences paint;
    ModeSequences modes;
    std::vector<KeySequence> keys;
    // Lines for standard error, once: how the terminal was taken, when the player may wonder
    // (a terminal the database does not know, colours shown as the nearest the terminal has).
    std::vector<std::string> notes;
};

// The capabilities of the terminal named `term` (TERM; null when not set), with `colorterm`
// (COLORTERM, may be null) saying whether a terminal of 256 colours shows 24-bit colour too.
// `programTitle` names the program in the notes.
TerminalCapabilities readTerminalCapabilities(const char* term, const char* colorterm, const std::string& programTitle);

// An xterm-compatible terminal showing `depth` colours: xterm's own sequences, and the keys
// the decoder knows by itself.
TerminalCapabilities xtermCompatibleTerminal(ColourDepth depth);

}  // namespace pc
