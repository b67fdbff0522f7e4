#pragma once
// The 80 x 25 colour text screen: cells of character and attribute, a cursor, positional
// writes in the current colours, and one replaceable character shape (code 64).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

struct TextCell {
    std::uint8_t ch = 32;
    std::uint8_t attr = 0x07;  // background << 4 | foreground
    bool operator==(const TextCell&) const = default;
};

class TextScreen {
public:
    static constexpr int columns = 80;
    static constexpr int rows = 25;
    static constexpr int scrollBottomRow = 24;  // rows 1-24 scroll; row 25 never does

    TextScreen();

    // Cursor to row, column (both from 1). Out-of-range values are clamped.
    void locate(int row, int column);
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    // True after a character in column 80, while the cursor waits there for the next one.
    bool wrapPending() const { return wrapPending_; }

    // Current colours: foreground 0-15, background 0-7. Writes use them.
    void setColour(int foreground);
    void setColour(int foreground, int background);
    int foreground() const { return foreground_; }
    int background() const { return background_; }

    // Writes code page 437 characters at the cursor in the current colours. After column 80
    // the next character goes to column 1 of the next row; a line break right after column 80
    // adds no empty line. Control codes are written as characters, except through lineBreak.
    void write(std::string_view text);
    // Ends the line: cursor to column 1 of the next row; on row 24 or 25 rows 1-24 scroll up.
    void lineBreak();
    // write(text) then lineBreak().
    void writeLine(std::string_view text);

    // Blanks rows 1-24 in the current colours, cursor to 1, 1.
    void clear();
    // As a fresh mode set leaves it: all 25 rows blank in light grey on black, the ROM
    // shape of character 64 back, cursor to 1, 1.
    void reset();

    // Character code at a cell as read back (a NUL cell reads as 32).
    std::uint8_t charAt(int row, int column) const;
    TextCell cellAt(int row, int column) const;
    // Raw cell access, for the mouse driver's pointer and the display.
    void setCell(int row, int column, TextCell cell);

    // The replaceable shape of character 64: 16 rows, bit 7 leftmost, 8 pixels wide.
    void loadGlyph64(const std::array<std::uint8_t, 16>& glyphRows);
    const std::optional<std::array<std::uint8_t, 16>>& glyph64() const { return glyph64_; }

    // Raised on every change; a display redraws when it differs from what it last showed.
    std::uint64_t changeCount() const { return changes_; }

private:
    void scrollUp();
    void advanceRow();

    std::array<TextCell, columns * rows> cells_{};
    int row_ = 1;
    int column_ = 1;
    bool wrapPending_ = false;
    int foreground_ = 7;
    int background_ = 0;
    std::optional<std::array<std::uint8_t, 16>> glyph64_;
    std::uint64_t changes_ = 0;
};

}  // namespace pc
