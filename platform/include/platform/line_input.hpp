#pragma once
// Line input: a prompt with "? ", then the line the player types, echoed and edited one key
// at a time on the text grid of either screen, until Enter gives a line that is taken. Only
// the screen is touched; the console feeds the keys.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// What becomes of a line with a comma in it.
enum class CommaLine {
    // "Redo from start" on a line of its own, then the prompt again below it (from a field too:
    // this one goes on to the next rows)
    redoFromStart,
    refused,  // refused in place (see LineInputOptions), with no message
    taken,    // the comma is a character like any other
};

struct LineInputOptions {
    // Characters taken at most; keys past it are ignored.
    int maxChars = 255;
    // 0: the echo runs on like any writing, on into the next row after the last column and
    // scrolling from the bottom, and Enter ends the line with a line break. Otherwise the echo
    // is a field on the prompt's row from the first typed column up to this one: only as many
    // characters as fit there are taken, and Enter leaves the cursor where it stands, so that
    // nothing typed can wrap or scroll the screen.
    int lastColumn = 0;
    CommaLine commaLine = CommaLine::redoFromStart;
    // Blanks typed before the first other character are neither echoed nor taken.
    bool skipLeadingBlanks = false;
    // When given, a line it refuses (it sees the line as it would be returned) is refused in
    // place. A line refused in place is blanked from the screen and read again from its first
    // typed column; the prompt stays as it stands. Refusing in place needs the echo on one
    // row, so without `lastColumn` the field then runs to the end of the prompt's row.
    std::function<bool(std::string_view line)> takes = {};
};

// The screen's part: TextScreen or GraphicsScreen (cursor, wrap, writes, line breaks).
template <class Screen>
class LineInput {
public:
    // Writes `prompt` and "? " at the screen's cursor in its current colour.
    LineInput(Screen& screen, std::string_view prompt, const LineInputOptions& options);

    // One keystroke, by its character code. Enter (13) ends the line; Backspace (8) takes back
    // the last character, blanking its cell; other codes below 32 are ignored, and so is a
    // character past the limit. Returns the line when one is taken, with the blanks around it
    // dropped; a refused line is dealt with as the options say and the line read again.
    // Once a line is taken the input is over: later keys change nothing and give nothing.
    std::optional<std::string> press(std::uint8_t ch);
    bool done() const { return done_; }

    // The characters taken so far of the line being typed, as echoed.
    const std::string& typed() const { return typed_; }
    // How many characters the line being typed may hold.
    int room() const { return room_; }

private:
    struct Cell {
        int row, column;
    };
    void ask();
    void echo(char ch);
    void takeBack();
    void refuseInPlace();
    Cell lastWritten() const;

    Screen& screen_;
    std::string prompt_;
    LineInputOptions options_;
    int fieldEnd_ = 0;  // the field's last column; 0 when the echo runs on
    int room_ = 0;
    std::string typed_;
    // Where each typed character stands now, kept up to date when a scroll moves them, so
    // that Backspace blanks exactly the cell it takes back.
    std::vector<Cell> cells_;
    Cell beforeFirst_{};  // the cell just before the first typed one, as the cursor left it
    bool done_ = false;
};

class TextScreen;
class GraphicsScreen;
extern template class LineInput<TextScreen>;
extern template class LineInput<GraphicsScreen>;

}  // namespace pc
