/*
 * Splits a bank text into lines, refuses the whole text at the first malformed one, and then hands
 * out the items in order from a read position kept in the bank.
 */
#include "bank_reader.hpp"

#include "platform/errors.hpp"

namespace snarlgate {

std::vector<BankLine> bankLines(std::string_view text) {
    std::vector<BankLine> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // The CR has to go before the quote test, which would otherwise find it as the last
        // character.
        if (line.ends_with('\r')) line.remove_suffix(1);
        BankLine read{.item = {}, .at = at};
        // Without the size test a lone quote would pass as both the opening and the closing one.
        read.quoted = line.size() >= 2 && line.front() == '"' && line.back() == '"';
        const std::string_view inner = read.quoted ? line.substr(1, line.size() - 2) : line;
        // The offset counts from the start of the whole text, with 1 added for the opening quote.
        if (const std::size_t quote = inner.find('"'); read.quoted && quote != std::string_view::npos)
            read.innerQuoteAt = at + 1 + quote;
        read.item = inner;
        lines.push_back(std::move(read));
        at = end + 1;
    }
    return lines;
}

std::vector<std::string> bankItems(std::string_view text) {
    std::vector<std::string> items;
    int lineNumber = 0;
    for (BankLine& line : bankLines(text)) {
        ++lineNumber;
        if (!line.quoted || line.innerQuoteAt != std::string::npos)
            throw pc::FatalError("Syntax error", "bank line " + std::to_string(lineNumber));
        items.push_back(std::move(line.item));
    }
    return items;
}

TextBank loadBank(std::string_view text) { return TextBank{bankItems(text), 0}; }

std::string readItem(TextBank& bank) {
    // An empty text loads without an error and fails here, on the first read.
    if (bank.readPosition >= bank.items.size()) throw pc::FatalError("Out of DATA", "readItem");
    return bank.items[bank.readPosition++];
}

void rewindBank(TextBank& bank) { bank.readPosition = 0; }

}  // namespace snarlgate
