/*
 * Reads the screen's cells row by row, converting each character from code page 437 to UTF-8, then
 * trims and joins the rows.
 */
#include "text_lines.hpp"

#include "platform/code_page_437.hpp"

namespace pc {

std::string textRowUtf8(const TextScreen& screen, int row) {
    std::string line;
    for (int column = 1; column <= TextScreen::columns; ++column)
        line += utf8Of(cp437ToUnicode(screen.cellAt(row, column).ch));
    return line;
}

std::string textScreenLines(const TextScreen& screen) {
    std::string lines, pendingBlankRows;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        std::string line = textRowUtf8(screen, row);
        // On an all-blank row the search gives npos, and npos + 1 wraps to 0, erasing everything.
        line.erase(line.find_last_not_of(' ') + 1);
        if (line.empty()) {
            pendingBlankRows += '\n';
            continue;
        }
        lines += pendingBlankRows + line + '\n';
        pendingBlankRows.clear();
    }
    return lines;
}

}  // namespace pc
