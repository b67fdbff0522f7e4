/*
 * Holds a character screen as one array of cells, row after row, with a cursor and current
 * colours. Rows and columns count from 1. Text goes from write() through setCell(), and
 * advanceRow() either moves down or scrolls. Changes to cells or to the loaded glyph raise
 * changes_, while cursor and colour changes alone do not.
 */
#include "platform/text_screen.hpp"

#include <algorithm>

namespace pc {

TextScreen::TextScreen() = default;

void TextScreen::locate(int row, int column) {
    row_ = std::clamp(row, 1, rows);
    column_ = std::clamp(column, 1, columns);
    // A wrap still waiting would move the next character off the place just set.
    wrapPending_ = false;
}

void TextScreen::setColour(int foreground) { foreground_ = foreground & 0x0F; }

void TextScreen::setColour(int foreground, int background) {
    foreground_ = foreground & 0x0F;
    // Three bits, so the top bit of the attribute stays clear: background 1 with foreground 14
    // gives 0x1E.
    background_ = background & 0x07;
}

void TextScreen::write(std::string_view text) {
    for (char c : text) {
        // The cursor stays on column 80 after a character there, so that a line break that
        // follows moves on one row only.
        if (wrapPending_) advanceRow();
        setCell(row_, column_,
                {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(background_ << 4 | foreground_)});
        if (column_ == columns) {
            wrapPending_ = true;
        } else {
            ++column_;
        }
    }
}

void TextScreen::lineBreak() { advanceRow(); }

void TextScreen::writeLine(std::string_view text) {
    write(text);
    lineBreak();
}

void TextScreen::advanceRow() {
    wrapPending_ = false;
    column_ = 1;
    // Also true below the scrolling rows: a line break there scrolls and brings the cursor up to
    // scrollBottomRow.
    if (row_ >= scrollBottomRow) {
        scrollUp();
        row_ = scrollBottomRow;
    } else {
        ++row_;
    }
}

void TextScreen::scrollUp() {
    // Source and target overlap, which std::copy allows here because the target starts first.
    std::copy(cells_.begin() + columns, cells_.begin() + columns * scrollBottomRow, cells_.begin());
    TextCell blank{32, static_cast<std::uint8_t>(background_ << 4 | foreground_)};
    std::fill(cells_.begin() + columns * (scrollBottomRow - 1), cells_.begin() + columns * scrollBottomRow, blank);
    ++changes_;
}

void TextScreen::clear() {
    TextCell blank{32, static_cast<std::uint8_t>(background_ << 4 | foreground_)};
    // Rows below scrollBottomRow keep their content; reset() blanks those too.
    std::fill(cells_.begin(), cells_.begin() + columns * scrollBottomRow, blank);
    locate(1, 1);
    ++changes_;
}

void TextScreen::reset() {
    foreground_ = 7;
    background_ = 0;
    cells_.fill(TextCell{});
    glyph64_.reset();
    locate(1, 1);
    ++changes_;
}

std::uint8_t TextScreen::charAt(int row, int column) const {
    std::uint8_t ch = cellAt(row, column).ch;
    // A cell holding code 0 reads as a blank.
    return ch == 0 ? 32 : ch;
}

TextCell TextScreen::cellAt(int row, int column) const {
    if (row < 1 || row > rows || column < 1 || column > columns) return {};
    // With 80 columns, row 2, column 3 is cell 82.
    return cells_[(row - 1) * columns + (column - 1)];
}

void TextScreen::setCell(int row, int column, TextCell cell) {
    // A place off the screen is ignored and does not count as a change.
    if (row < 1 || row > rows || column < 1 || column > columns) return;
    cells_[(row - 1) * columns + (column - 1)] = cell;
    ++changes_;
}

void TextScreen::loadGlyph64(const std::array<std::uint8_t, 16>& glyphRows) {
    glyph64_ = glyphRows;
    ++changes_;
}

}  // namespace pc
