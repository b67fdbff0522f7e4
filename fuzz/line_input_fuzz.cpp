// Line input in a field on one row, against a model of what the player sees: after every key
// the row holds the prompt, "? " and exactly the characters taken, the rest of the field is
// blank, no other row has changed, and a taken line is the typed one with its blanks dropped.
// The bytes choose the options, where the prompt stands and the keys.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/line_input.hpp"
#include "platform/text_screen.hpp"

namespace {

struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t next() { return at < size ? data[at++] : 0; }
    bool done() const { return at >= size; }
};

bool onlyDigits(std::string_view line) {
    return !line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

[[noreturn]] void fault() { __builtin_trap(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in{data, size};
    pc::LineInputOptions options;
    options.maxChars = 1 + in.next() % 255;
    options.lastColumn = 20 + in.next() % 61;  // 20-80
    const std::uint8_t flags = in.next();
    options.commaLine = (flags & 1) ? pc::CommaLine::refused : pc::CommaLine::taken;
    options.skipLeadingBlanks = (flags & 2) != 0;
    if (flags & 4) options.takes = onlyDigits;
    const int row = 1 + in.next() % pc::TextScreen::rows;
    // The prompt and its "? " end before the field's last column, on the prompt's row.
    const int promptColumn = 1 + in.next() % (options.lastColumn - 3);
    const int promptLength = in.next() % (options.lastColumn - promptColumn - 2);
    const std::string prompt(static_cast<std::size_t>(promptLength), 'P');

    pc::TextScreen screen;
    for (int r = 1; r <= pc::TextScreen::rows; ++r)  // something to be kept on every row
        for (int c = 1; c <= pc::TextScreen::columns; ++c)
            screen.setCell(r, c, {static_cast<std::uint8_t>('a' + (r + c) % 26), 0x1e});
    const pc::TextScreen before = screen;
    screen.locate(row, promptColumn);
    pc::LineInput<pc::TextScreen> input(screen, prompt, options);

    const int firstTyped = promptColumn + promptLength + 2;
    const int room = std::min(options.maxChars, options.lastColumn - firstTyped + 1);
    if (input.room() != room) fault();

    std::string typed;  // the model
    bool over = false;
    while (!in.done()) {
        const std::uint8_t key = in.next();
        const std::optional<std::string> line = input.press(key);
        if (over) {
            if (line) fault();
        } else if (key == 13) {
            const std::string whole = trimmed(typed);
            const bool refused =
                (options.commaLine == pc::CommaLine::refused && whole.find(',') != std::string::npos) ||
                (options.takes && !options.takes(whole));
            if (refused) {
                if (line) fault();
                typed.clear();
            } else {
                if (!line || *line != whole) fault();
                over = true;
            }
        } else if (key == 8) {
            if (line) fault();
            if (!typed.empty()) typed.pop_back();
        } else {
            if (line) fault();
            const bool skipped = key < 32 || (options.skipLeadingBlanks && key == ' ' && typed.empty());
            if (!skipped && static_cast<int>(typed.size()) < room) typed += static_cast<char>(key);
        }
        if (!over && input.typed() != typed) fault();
        // The prompt's row as the model has it, after every key.
        for (int c = 1; c <= pc::TextScreen::columns; ++c) {
            const std::uint8_t shown = screen.charAt(row, c);
            std::uint8_t expected = before.charAt(row, c);
            if (c >= promptColumn && c < firstTyped)
                expected = static_cast<std::uint8_t>(c < promptColumn + promptLength ? 'P'
                                                     : c == firstTyped - 2           ? '?'
                                                                                     : ' ');
            if (c >= firstTyped && c <= options.lastColumn) {
                const std::size_t i = static_cast<std::size_t>(c - firstTyped);
                // Past the line: blank where the echo went, as it stood where it never went.
                if (i < typed.size())
                    expected = static_cast<std::uint8_t>(typed[i]);
                else if (shown == ' ')
                    expected = ' ';
            }
            if (shown != expected) fault();
        }
    }
    // Nothing typed reached another row.
    for (int r = 1; r <= pc::TextScreen::rows; ++r)
        for (int c = 1; r != row && c <= pc::TextScreen::columns; ++c)
            if (screen.cellAt(r, c) != before.cellAt(r, c)) fault();
    return 0;
}
