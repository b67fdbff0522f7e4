#include "bank_reader.hpp"

#include "platform/errors.hpp"

namespace snarlgate {

std::vector<std::string> bankItems(std::string_view text) {
    std::vector<std::string> items;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const bool quoted = line.size() >= 2 && line.front() == '"' && line.back() == '"';
        const std::string_view inner = quoted ? line.substr(1, line.size() - 2) : line;
        if (!quoted || inner.find('"') != std::string_view::npos)
            throw pc::FatalError("Syntax error", "bank line " + std::to_string(lineNumber));
        items.emplace_back(inner);
    }
    return items;
}

TextBank loadBank(std::string_view text) { return TextBank{bankItems(text), 0}; }

std::string readItem(TextBank& bank) {
    if (bank.readPosition >= bank.items.size()) throw pc::FatalError("Out of DATA", "readItem");
    return bank.items[bank.readPosition++];
}

void rewindBank(TextBank& bank) { bank.readPosition = 0; }

}  // namespace snarlgate
