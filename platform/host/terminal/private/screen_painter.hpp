#pragma once
// Draws the 80 x 25 text screen in a terminal with escape sequences: the PC colours as the
// terminal can show them, code page 437 as Unicode, only what changed.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/text_screen.hpp"

namespace pc {

// How many colours the terminal shows: 24-bit colour, the 256-colour table, the 16 or 8
// colours of the ANSI set, or none.
enum class ColourDepth { trueColour, palette256, palette16, palette8, monochrome };

// For a terminal of 256 colours: true colour when COLORTERM (given, may be null) says
// "truecolor" or "24bit"; else 256.
ColourDepth colourDepthFor(const char* colorterm);

// The entry of the 256-colour table (its colour cube and grey ramp, 16-255) nearest to PC
// text colour `colour` (0-15). The first 16 entries are left out: terminals theme them.
int palette256Of(int colour);

// How a cell is shown: the Unicode character of its code (an arrow for 64 when the program
// replaced that shape with its pointer).
char32_t shownCharacter(std::uint8_t code, bool arrowFor64);

// What tells the terminal where to write and in which colours.
struct PaintSequences {
    // Resets the colours and blanks the whole terminal.
    std::string clear;
    // Puts the cursor on a cell (row and column from 1); when empty, the ANSI form (CSI row ;
    // column H) that nearly every terminal takes.
    std::function<std::string(int row, int column)> moveTo;
    // For each PC attribute without its blink bit (foreground + 16 x background, 0-127): what
    // shows it, whatever was shown before.
    std::array<std::string, 128> colours;
};

// The sequences of an xterm-compatible terminal in true colour or 256 colours.
PaintSequences xtermPaintSequences(ColourDepth depth);

class ScreenPainter {
public:
    explicit ScreenPainter(ColourDepth depth) : ScreenPainter(xtermPaintSequences(depth)) {}
    explicit ScreenPainter(PaintSequences sequences) : sequences_(std::move(sequences)) {}

    // The bytes that bring the terminal from the picture painted last to `screen`: the cells
    // that changed, each with the colours it needs; the first paint, and the first after
    // forget(), clears the terminal and draws every cell. The screen sits at the origin.
    std::string paint(const TextScreen& screen);

    // The screen's place in the terminal: `columns` and `rows` of blank margin before it
    // (centred in a terminal larger than 80 x 25). The next paint is whole.
    void setOrigin(int columns, int rows) {
        originColumns_ = columns;
        originRows_ = rows;
        whole_ = true;
    }

    // What the terminal shows is lost (a resize, another picture): the next paint is whole.
    void forget() { whole_ = true; }

    // A request, centred in a terminal of `columns` x `rows`, to make it at least 80 x 25.
    // The next paint is whole.
    std::string sizeRequest(int columns, int rows);

private:
    void appendCursorMove(std::string& out, int row, int column) const;

    PaintSequences sequences_;
    bool whole_ = true;
    bool arrowFor64_ = false;
    int originColumns_ = 0, originRows_ = 0;
    std::array<TextCell, TextScreen::columns * TextScreen::rows> shown_{};
};

}  // namespace pc
