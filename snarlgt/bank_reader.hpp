#pragma once
// The text bank: every question, option, explanation and riddle line the quiz shows, read
// strictly front to back through one read position that only a rewind moves back.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace snarlgate {

struct TextBank {
    std::vector<std::string> items;
    std::size_t readPosition = 0;  // index of the item the next readItem returns
};

// One line of a bank text: the item it holds between its double quotes (a line of a CR LF
// file without its CR), where the line starts, and what keeps it from being one item: its
// quotes missing, or the offset of a double quote inside it.
struct BankLine {
    std::string item;
    std::size_t at = 0;
    bool quoted = false;
    std::size_t innerQuoteAt = std::string::npos;
};
std::vector<BankLine> bankLines(std::string_view text);

// The items of a bank text: one item a line, each between double quotes, so that leading and
// trailing blanks survive (the quotes are not part of the item). A line that is not one quoted
// item throws pc::FatalError("Syntax error", "bank line N").
std::vector<std::string> bankItems(std::string_view text);

// A bank over `text`, its read position on the first item.
TextBank loadBank(std::string_view text);

// The item at the read position; the position moves on by one. Past the last item it throws
// pc::FatalError("Out of DATA", "readItem").
std::string readItem(TextBank& bank);

// The read position back to the first item.
void rewindBank(TextBank& bank);

}  // namespace snarlgate
