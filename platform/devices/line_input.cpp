/*
 * Reads one line from the keyboard byte by byte and echoes it on a text or graphics screen. The
 * constructor writes the prompt, and press() then returns nothing until an Enter is accepted, when
 * it gives the line. The typed text and the list of screen cells it occupies grow and shrink
 * together, which lets a backspace or a refused answer blank exactly what was echoed.
 */
#include "platform/line_input.hpp"

#include <algorithm>

#include "platform/graphics_screen.hpp"
#include "platform/text_screen.hpp"

namespace pc {

namespace {

constexpr std::uint8_t enterCode = '\r';
constexpr std::uint8_t backspaceCode = '\b';

std::string withoutSurroundingBlanks(const std::string& typed) {
    const auto first = typed.find_first_not_of(' ');
    // Without this, a line of blanks alone would make substr() throw. Otherwise "  a b " has its
    // first character at 2 and its last at 4, so 3 characters are kept: "a b".
    if (first == std::string::npos) return {};
    return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

}  // namespace

template <class Screen>
LineInput<Screen>::LineInput(Screen& screen, std::string_view prompt, const LineInputOptions& options)
    : screen_(screen), prompt_(prompt), options_(options) {
    const bool refusesInPlace = options.commaLine == CommaLine::refused || options.takes != nullptr;
    if (options.lastColumn > 0) {
        fieldEnd_ = std::min(options.lastColumn, Screen::columns);
    } else if (refusesInPlace) {
        // An answer that may be refused in place is held to one row. A fieldEnd_ of 0 sets no such
        // bound, and the text may wrap.
        fieldEnd_ = Screen::columns;
    }
    ask();
}

template <class Screen>
void LineInput<Screen>::ask() {
    screen_.write(prompt_);
    screen_.write("? ");
    typed_.clear();
    cells_.clear();
    beforeFirst_ = lastWritten();
    room_ = std::max(options_.maxChars, 0);
    if (fieldEnd_ > 0) {
        // A prompt that ends in the last column leaves no room on its row.
        const int fits = screen_.wrapPending() ? 0 : fieldEnd_ - screen_.cursorColumn() + 1;
        room_ = std::clamp(fits, 0, room_);
    }
}

template <class Screen>
typename LineInput<Screen>::Cell LineInput<Screen>::lastWritten() const {
    // After a character in the last column the cursor waits on it for the next one.
    if (screen_.wrapPending()) return {screen_.cursorRow(), screen_.cursorColumn()};
    return {screen_.cursorRow(), screen_.cursorColumn() - 1};
}

template <class Screen>
std::optional<std::string> LineInput<Screen>::press(std::uint8_t ch) {
    if (done_) return std::nullopt;
    if (ch == enterCode) {
        const std::string line = withoutSurroundingBlanks(typed_);
        const bool comma = line.find(',') != std::string::npos;
        if (comma && options_.commaLine == CommaLine::redoFromStart) {
            screen_.lineBreak();
            screen_.write("Redo from start");
            screen_.lineBreak();
            ask();
            return std::nullopt;
        }
        // The check gets the line without its outer blanks, and runs after the redo case has been
        // dealt with.
        if ((comma && options_.commaLine == CommaLine::refused) || (options_.takes && !options_.takes(line))) {
            refuseInPlace();
            return std::nullopt;
        }
        // In a bounded field the cursor stays on its row after Enter.
        if (fieldEnd_ == 0) screen_.lineBreak();
        done_ = true;
        // An empty answer comes back as an empty string, which differs from the nullopt of a line
        // still being typed.
        return line;
    }
    if (ch == backspaceCode) {
        if (!typed_.empty()) takeBack();
        return std::nullopt;
    }
    if (ch < 32) return std::nullopt;
    if (ch == ' ' && options_.skipLeadingBlanks && typed_.empty()) return std::nullopt;
    if (static_cast<int>(typed_.size()) >= room_) return std::nullopt;
    echo(static_cast<char>(ch));
    return std::nullopt;
}

template <class Screen>
void LineInput<Screen>::echo(char ch) {
    const Cell previous = cells_.empty() ? beforeFirst_ : cells_.back();
    screen_.write(std::string_view(&ch, 1));
    const Cell at = lastWritten();
    // The row the character takes if nothing scrolls: that of the character before it, or the next
    // one after the last column. Landing higher means that the screen moved up by one row.
    const int expectedRow = previous.column < Screen::columns ? previous.row : previous.row + 1;
    if (at.row < expectedRow) {
        // The character went on past the bottom row and scrolled the screen: what was echoed
        // in the scrolling rows moved up with them.
        for (Cell& cell : cells_)
            if (cell.row <= Screen::scrollBottomRow) --cell.row;
        if (beforeFirst_.row <= Screen::scrollBottomRow) --beforeFirst_.row;
    }
    cells_.push_back(at);
    typed_ += ch;
}

template <class Screen>
void LineInput<Screen>::takeBack() {
    const Cell cell = cells_.back();
    cells_.pop_back();
    typed_.pop_back();
    // A character scrolled off the top has no cell left to blank.
    if (cell.row >= 1) {
        screen_.locate(cell.row, cell.column);
        screen_.write(" ");
    }
    // Writing the blank moved the cursor on, so it is set back for the next character.
    screen_.locate(std::max(cell.row, 1), cell.column);
}

template <class Screen>
void LineInput<Screen>::refuseInPlace() {
    for (const Cell& cell : cells_) {
        screen_.locate(cell.row, cell.column);
        screen_.write(" ");
    }
    // The new answer starts in the same cell, so room_ and beforeFirst_ still hold.
    if (!cells_.empty()) screen_.locate(cells_.front().row, cells_.front().column);
    typed_.clear();
    cells_.clear();
}

// The template's bodies are in this source file, so a further screen type needs its own line here
// to link.
template class LineInput<TextScreen>;
template class LineInput<GraphicsScreen>;

}  // namespace pc
