#include "shown_argument.hpp"

#include "utf8_front.hpp"

namespace pc {

namespace {

// The length of the well-formed UTF-8 character at the front of `text` that a terminal shows
// as it is (no C1 control), or 0.
std::size_t shownCharacterLength(std::string_view text) {
    const Utf8Front front = utf8Front(text);
    const bool control = front.code >= 0x80 && front.code <= 0x9F;
    return front.kind == Utf8Front::Kind::character && !control ? front.length : 0;
}

}  // namespace

std::string shownArgument(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text[0]);
        std::size_t take = 1;
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c >= 0x80 && (take = shownCharacterLength(text)) > 0) {
            out.append(text.substr(0, take));
        } else {
            // Covers C0, DEL and each byte of a C1 control or a broken character.
            take = 1;
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        text.remove_prefix(take);
    }
    return out;
}

}  // namespace pc
