#include "page_text.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "platform/code_page_437.hpp"

namespace pc {

namespace {

// Single and double lines, their corners and crossings: frames, not words.
bool isFrameCharacter(std::uint8_t code) { return code >= 179 && code <= 218; }

constexpr int characterHeight_px = 8;
constexpr int shadowOffset_px = 2;

bool isLetter(char c) {
    const auto code = static_cast<std::uint8_t>(c);
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= 128 && code <= 154) ||
           (code >= 160 && code <= 165);
}

// A word spelt out with a blank between its letters ("C O R R E C T", three letters or more)
// reads as the word: a screen reader would spell it letter by letter. Its words stand further
// apart than its letters, so the gap between them stays.
std::string withSpacedWordsJoined(const std::string& codes) {
    std::string out;
    std::size_t i = 0;
    while (i < codes.size()) {
        std::size_t end = i;  // past the last letter of a run that starts at i
        int letters = 0;
        if (isLetter(codes[i]) && (i == 0 || codes[i - 1] == ' ')) {
            end = i + 1;
            letters = 1;
            while (end + 1 < codes.size() && codes[end] == ' ' && isLetter(codes[end + 1]) &&
                   (end + 2 == codes.size() || codes[end + 2] == ' ')) {
                end += 2;
                ++letters;
            }
            if (end < codes.size() && codes[end] != ' ') letters = 0;
        }
        if (letters >= 3) {
            for (std::size_t k = i; k < end; k += 2) out += codes[k];
            i = end;
        } else {
            out += codes[i++];
        }
    }
    return out;
}

// Blanks at the ends dropped and runs of blanks inside made one.
std::string tidied(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::vector<std::string> textModeLines(const Console& console) {
    std::vector<std::string> lines;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        std::string codes;
        for (int column = 1; column <= TextScreen::columns; ++column) {
            TextCell cell = console.text.cellAt(row, column);
            if (const std::optional<TextCell> under = console.mouse.coveredCell(row, column)) cell = *under;
            const std::uint8_t code = cell.ch == 0 ? std::uint8_t{32} : cell.ch;
            codes += isFrameCharacter(code) ? ' ' : static_cast<char>(code);
        }
        if (std::string line = tidied(cp437ToUtf8(withSpacedWordsJoined(codes))); !line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> graphicsModeLines(const Console& console) {
    // Ordered by pixel row, then by x within the row; a text that starts less than a
    // character's height below the first of a line (a button's letter in its box beside its
    // answer) is read on that line.
    // A title drawn twice a pixel or two apart, as a shadow and its text, reads once.
    std::vector<DrawnText> kept;
    for (const DrawnText& d : console.guide.drawnText()) {
        const bool shadow = std::any_of(kept.begin(), kept.end(), [&](const DrawnText& k) {
            return k.text == d.text && std::abs(k.x_px - d.x_px) <= shadowOffset_px &&
                   std::abs(k.y_px - d.y_px) <= shadowOffset_px;
        });
        if (!shadow) kept.push_back(d);
    }
    std::map<int, std::map<int, std::string>> rows;
    for (const DrawnText& d : kept) rows[d.y_px][d.x_px] = d.text;
    std::map<int, std::map<int, std::string>> bands;
    int lineTop_px = 0;
    for (const auto& [y, texts] : rows) {
        if (bands.empty() || y >= lineTop_px + characterHeight_px) lineTop_px = y;
        bands[lineTop_px].insert(texts.begin(), texts.end());
    }
    std::vector<std::string> lines;
    for (const auto& [y, texts] : bands) {
        std::string codes;
        for (const auto& [x, text] : texts) {
            if (!codes.empty()) codes += ' ';
            codes += withSpacedWordsJoined(text);
        }
        if (std::string line = tidied(cp437ToUtf8(codes)); !line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

std::vector<std::string> pageText(const Console& console) {
    return console.mode() == DisplayMode::text80x25 ? textModeLines(console) : graphicsModeLines(console);
}

std::optional<std::size_t> clickPlaceAt(const PageGuide& guide, int x_units, int y_units) {
    const std::vector<ClickPlace>& places = guide.clickPlaces();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const ClickPlace& p = places[i];
        if (p.xFirst_units <= x_units && x_units <= p.xLast_units && p.yFirst_units <= y_units &&
            y_units <= p.yLast_units)
            return i;
    }
    return std::nullopt;
}

PlacePoint placeMiddle(const ClickPlace& place) {
    return {(place.xFirst_units + place.xLast_units) / 2, (place.yFirst_units + place.yLast_units) / 2};
}

}  // namespace pc
