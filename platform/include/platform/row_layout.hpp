#pragma once
// A text laid out in the rows of its place on a screen that simply continues a text on the
// next row: blanks go before a word that would run past the room of its row, so that the word
// starts the next one and the break falls between words.
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// One row of a text's place: the characters that may stand on it, and the cells from its first
// to the first of the next row (the rest of the screen's row: more than the room where the
// end of the row must stay blank).
struct FieldRow {
    int room = 0;
    int stride = 0;
};

struct LaidOutText {
    std::string text;
    int rows = 0;  // the rows it needs, the last holding a character; more than given: too long
};

// `text` laid out in `rows` (the last one's shape goes on for rows past them). A word that
// would run past its row's room, or end on the row's last cell with more of the line after
// it, starts the next row; a line break in the text starts the next row; the blanks a row
// that the text runs on into would begin with are left out; a word longer than a whole row
// breaks where the row's room ends. A text that already breaks between words, within its
// rooms and with a blank ending each row it runs on from, comes back as it is.
LaidOutText layOutInRows(std::string_view text, const std::vector<FieldRow>& rows);

// The same in rows of `width` characters each, as separate lines (no blanks at their ends).
std::vector<std::string> layOutInLines(std::string_view text, int width);

}  // namespace pc
