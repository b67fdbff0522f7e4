#include "platform/player_text.hpp"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "platform/code_page_437.hpp"

namespace pc {

namespace {

// Windows' Latin-1 at 128 to 159, where plain Latin-1 has control codes; 0 where it has none.
constexpr std::array<char32_t, 32> windowsHigh{0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// For U+00C0 to U+024F: the plain letter a letter with a mark comes nearest to, where code
// page 437 lacks the marked one ('.' where it has it, or no letter is near).
constexpr std::string_view markedLetters =
    "AAAA....E.EEIIII..OOOO...UUU.Y.....a.................o.......y.."
    "AaAaAaCcCcCcCcDd..EeEeEeEeEeGgGgGgGgHh..IiIiIiIiI...JjKk.LlLlLl."
    "...NnNnNn...OoOoOo..RrRrRrSsSsSsSsTtTt..UuUuUuUuUuUuWwYyYZzZzZz."
    "................................Oo.............Uu..............."
    ".............AaIiOoUuUuUuUuUu.AaAa....GgKkOoOo..j...Gg..NnAa...."
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt..Hh......AaEeOoOoOoOoYy............"
    "................";

struct Near {
    char32_t codePoint;
    std::string_view nearest;
};
constexpr std::array<Near, 30> nearCharacters{{
    {0x0009, " "},  {0x00A9, "(c)"}, {0x00AE, "(R)"}, {0x00D7, "x"},   {0x00D8, "O"},  {0x00F8, "o"},
    {0x0110, "D"},  {0x0111, "d"},   {0x0126, "H"},   {0x0127, "h"},   {0x0141, "L"},  {0x0142, "l"},
    {0x0152, "OE"}, {0x0153, "oe"},  {0x2010, "-"},   {0x2011, "-"},   {0x2013, "-"},  {0x2014, "-"},
    {0x2015, "-"},  {0x2018, "'"},   {0x2019, "'"},   {0x201A, "'"},   {0x201C, "\""}, {0x201D, "\""},
    {0x201E, "\""}, {0x2022, "*"},   {0x2026, "..."}, {0x20AC, "EUR"}, {0x2122, "TM"}, {0x2032, "'"},
}};

std::string nearestOf(char32_t cp) {
    for (const Near& near : nearCharacters)
        if (near.codePoint == cp) return std::string(near.nearest);
    if (cp >= 0xC0 && cp < 0xC0 + markedLetters.size() && markedLetters[cp - 0xC0] != '.')
        return std::string(1, markedLetters[cp - 0xC0]);
    return {};
}

// The code point of the UTF-8 sequence at `at` and its length; none for a broken sequence.
std::optional<std::pair<char32_t, std::size_t>> utf8At(std::string_view bytes, std::size_t at) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = b(at);
    if (lead < 0x80) return std::pair<char32_t, std::size_t>{lead, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (at + length > bytes.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((b(at + i) & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode's end are not UTF-8.
    constexpr std::array<char32_t, 5> leastOfLength{0, 0, 0x80, 0x800, 0x10000};
    if (cp < leastOfLength[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return std::nullopt;
    return std::pair<char32_t, std::size_t>{cp, length};
}

char32_t latin1At(std::string_view bytes, std::size_t at) {
    const unsigned char c = static_cast<unsigned char>(bytes[at]);
    if (c >= 0x80 && c < 0xA0 && windowsHigh[c - 0x80] != 0) return windowsHigh[c - 0x80];
    return c;
}

std::string inQuotes(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('\'');
    quoted.append(text);
    quoted.push_back('\'');
    return quoted;
}

}  // namespace

TextEncoding encodingOf(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const auto sequence = utf8At(bytes, at);
        if (!sequence) return TextEncoding::latin1;
        at += sequence->second;
    }
    return TextEncoding::utf8;
}

PcText toCodePage437(std::string_view bytes, TextEncoding encoding) {
    PcText out;
    out.text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t cp = 0;
        std::size_t length = 1;
        if (encoding == TextEncoding::utf8) {
            // A broken sequence cannot occur in text whose encoding was found UTF-8; taken
            // byte by byte as Latin-1 all the same, the text stays readable.
            const auto sequence = utf8At(bytes, at);
            cp = sequence ? sequence->first : latin1At(bytes, at);
            length = sequence ? sequence->second : 1;
        } else {
            cp = latin1At(bytes, at);
        }
        if (cp == '\r' || cp == '\n') {
            if (cp == '\n' || at + 1 >= bytes.size() || bytes[at + 1] != '\n') out.text += '\n';
            ++at;
            continue;
        }
        // The set's characters at control codes (its ¶ and § among them) would reach a
        // printer as its controls: they count as foreign too.
        const int code = cp < 32 || cp == 127 ? -1 : unicodeToCp437(cp);
        if (code < 32 || code == 127)
            out.foreign.push_back({at, cp, nearestOf(cp)});
        else
            out.text += static_cast<char>(code);
        at += length;
    }
    return out;
}

std::string foreignCharacterLine(const ForeignCharacter& character) {
    const char32_t cp = character.codePoint;
    const std::string what = cp == '\t'             ? std::string("a tab")
                             : cp < 32 || cp == 127 ? "a control character (code " + std::to_string(cp + 0u) + ")"
                                                    : inQuotes(utf8Of(cp));
    std::string nearest;
    if (character.nearest == " ")
        nearest = "; a blank is the nearest it has";
    else if (!character.nearest.empty())
        nearest = "; " + inQuotes(character.nearest) + " is the nearest it has";
    return what + " is not in the PC's character set" + nearest;
}

TextPlace placeOf(std::string_view bytes, std::size_t offset, TextEncoding encoding) {
    TextPlace place;
    std::size_t at = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (; at < offset && at < bytes.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(bytes[at]);
        if (c == '\n') {
            ++place.line;
            place.column = 1;
        } else if (c == '\r') {
            // A CR alone ends a line too; before a LF it is part of that line's end.
            if (at + 1 >= bytes.size() || bytes[at + 1] != '\n') {
                ++place.line;
                place.column = 1;
            }
        } else if (encoding == TextEncoding::latin1 || (c & 0xC0) != 0x80) {
            ++place.column;
        }
    }
    return place;
}

}  // namespace pc
