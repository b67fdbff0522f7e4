#include "page_text.hpp"

#include <algorithm>
#include <map>

#include "platform/code_page_437.hpp"

namespace pc {

namespace {

// Single and double lines, their corners and crossings: frames, not words.
bool isFrameCharacter(std::uint8_t code) { return code >= 179 && code <= 218; }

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
        if (std::string line = tidied(cp437ToUtf8(codes)); !line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> graphicsModeLines(const Console& console) {
    // Ordered by pixel row, then by x within the row.
    std::map<int, std::map<int, std::string>> rows;
    for (const DrawnText& d : console.guide.drawnText()) rows[d.y_px][d.x_px] = d.text;
    std::vector<std::string> lines;
    for (const auto& [y, texts] : rows) {
        std::string codes;
        for (const auto& [x, text] : texts) codes += (codes.empty() ? "" : " ") + text;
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
