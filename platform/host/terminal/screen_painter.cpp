/*
 * Turns the text screen into terminal bytes by comparing it with a copy of the cells drawn last.
 * The colour sequence of each attribute is built beforehand, so painting a cell just looks it up.
 * The copy is updated while the bytes are built, so the caller must send what paint returns, in
 * order, or the copy and the terminal drift apart. Whatever disturbs the picture without changing
 * a cell has to set whole_, as sizeRequest does.
 */
#include "private/screen_painter.hpp"

#include <algorithm>
#include <string_view>

#include "common/picture.hpp"
#include "platform/code_page_437.hpp"

namespace pc {

namespace {

constexpr char32_t pointerArrow = 0x2196;  // ↖

// The levels of the 256-colour table's 6 x 6 x 6 cube (entries 16-231) and its grey ramp
// (entries 232-255), as terminals define them.
constexpr int cubeLevels[6] = {0, 95, 135, 175, 215, 255};
constexpr int greyLevel(int step) { return 8 + 10 * step; }

// Takes entries 16 to 255 only. Cube entries count in base 6 with red as the highest digit: 196
// gives n = 180, digits 5, 0, 0, so (255, 0, 0).
Rgb palette256Colour(int entry) {
    if (entry >= 232) {
        const auto v = static_cast<std::uint8_t>(greyLevel(entry - 232));
        return {v, v, v};
    }
    const int n = entry - 16;
    return {static_cast<std::uint8_t>(cubeLevels[n / 36]), static_cast<std::uint8_t>(cubeLevels[n / 6 % 6]),
            static_cast<std::uint8_t>(cubeLevels[n % 6])};
}

int distanceSquared(Rgb a, Rgb b) {
    const int dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
    return dr * dr + dg * dg + db * db;
}

// Sets both colours each time, so the result does not depend on what was shown before. Every depth
// but trueColour gets the 256-colour form.
std::string xtermColours(ColourDepth depth, int foreground, int background) {
    if (depth == ColourDepth::trueColour) {
        const Rgb f = textPalette()[foreground], b = textPalette()[background];
        return "\x1b[38;2;" + std::to_string(f.red) + ';' + std::to_string(f.green) + ';' + std::to_string(f.blue) +
               ";48;2;" + std::to_string(b.red) + ';' + std::to_string(b.green) + ';' + std::to_string(b.blue) + 'm';
    }
    return "\x1b[38;5;" + std::to_string(palette256Of(foreground)) + ";48;5;" +
           std::to_string(palette256Of(background)) + 'm';
}

}  // namespace

PaintSequences xtermPaintSequences(ColourDepth depth) {
    PaintSequences sequences;
    // The colours are reset before the erase because many terminals fill erased cells with the
    // current background.
    sequences.clear = "\x1b[0m\x1b[2J";
    // Attribute 0x1E, for example, splits into foreground 14 and background 1.
    for (int attr = 0; attr < 128; ++attr) sequences.colours[attr] = xtermColours(depth, attr & 0x0F, attr >> 4);
    return sequences;
}

void ScreenPainter::appendCursorMove(std::string& out, int row, int column) const {
    if (sequences_.moveTo)
        out += sequences_.moveTo(row, column);
    else
        out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

ColourDepth colourDepthFor(const char* colorterm) {
    // A string_view must not be built from a null pointer, so an unset variable becomes an empty
    // string, which matches neither name.
    const std::string_view value = colorterm ? colorterm : "";
    return value == "truecolor" || value == "24bit" ? ColourDepth::trueColour : ColourDepth::palette256;
}

int palette256Of(int colour) {
    const Rgb wanted = textPalette()[colour & 15];
    int best = 16;
    // The strict comparison keeps the lowest entry when several are equally near.
    for (int entry = 17; entry < 256; ++entry)
        if (distanceSquared(palette256Colour(entry), wanted) < distanceSquared(palette256Colour(best), wanted))
            best = entry;
    return best;
}

char32_t shownCharacter(std::uint8_t code, bool arrowFor64) {
    if (code == 64 && arrowFor64) return pointerArrow;
    return cp437ToUnicode(code);
}

std::string ScreenPainter::paint(const TextScreen& screen) {
    std::string out;
    const bool arrow = screen.glyph64().has_value();
    if (arrow != arrowFor64_) {
        // Every 64 on the screen changes its look.
        arrowFor64_ = arrow;
        // The cells still hold code 64, so comparing them with shown_ would miss the change.
        whole_ = true;
    }
    if (whole_) out += sequences_.clear;
    // No attribute equals -1, so the first cell drawn sends its colours, whatever an earlier paint
    // left active.
    int lastAttr = -1;
    int cursorRow = 0, cursorColumn = 0;  // where the terminal's cursor is; 0 when unknown
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const TextCell cell = screen.cellAt(row, column);
            TextCell& shown = shown_[(row - 1) * TextScreen::columns + (column - 1)];
            if (!whole_ && cell == shown) continue;
            // The tracked position is in screen coordinates; the origin is added only in the move
            // itself. A run of neighbouring changed cells needs one move at its start.
            if (row != cursorRow || column != cursorColumn)
                appendCursorMove(out, originRows_ + row, originColumns_ + column);
            if (cell.attr != lastAttr) {
                // The blink bit shows as nothing: the background keeps to the eight colours.
                out += sequences_.colours[cell.attr & 0x7F];
                lastAttr = cell.attr;
            }
            out += utf8Of(shownCharacter(cell.ch, arrow));
            shown = cell;
            cursorRow = row;
            // With automatic wrapping off the cursor stays in the last column.
            cursorColumn = column < TextScreen::columns ? column + 1 : 0;
        }
    }
    whole_ = false;
    return out;
}

std::string ScreenPainter::sizeRequest(int columns, int rows) {
    const std::string lines[] = {"Please make this terminal at least " + std::to_string(TextScreen::columns) + " x " +
                                     std::to_string(TextScreen::rows),
                                 "(it is " + std::to_string(columns) + " x " + std::to_string(rows) + ")"};
    std::string out = sequences_.clear;
    // Centres two lines: with 20 rows they start at row 18 / 2 + 1 = 10. The lower bound of 1
    // covers terminals too small to centre in.
    const int firstRow = std::max(1, (rows - 2) / 2 + 1);
    for (int i = 0; i < 2; ++i) {
        // Cut to the terminal's width; the text is ASCII, so bytes equal columns.
        const std::string text = lines[i].substr(0, static_cast<std::size_t>(std::max(columns, 1)));
        const int column = std::max(1, (columns - static_cast<int>(text.size())) / 2 + 1);
        appendCursorMove(out, firstRow + i, column);
        out += text;
    }
    whole_ = true;
    return out;
}

}  // namespace pc
