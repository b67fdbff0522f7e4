/*
 * Turns saved screen files and live screens into the same in-memory form, so that a test can
 * compare one with the other cell by cell or pixel by pixel. Text arrives as UTF-8 and is held as
 * code page 437 bytes, one to a cell, then turned back into UTF-8 for messages. Text cells are
 * reached through one range-checked index, while pixels are read straight from a buffer that
 * loading brings to full size.
 */
#include "screen_dumps.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "platform/code_page_437.hpp"
#include "temp_folder.hpp"

namespace support {

namespace fs = std::filesystem;

std::string cp437(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length, and the mask keeps its payload bits. For E2 95
        // 90 the length is 3 and E2 & 0F is 2; adding six bits from each following byte gives 95,
        // then 2550 (hex), the double horizontal line.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        const int byte = pc::unicodeToCp437(code);
        out += byte < 0 ? '?' : static_cast<char>(byte);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::optional<TextDump> TextDump::load(const fs::path& base) {
    const fs::path textPath = base.string() + ".txt", attrPath = base.string() + ".attr";
    if (!fs::exists(textPath) || !fs::exists(attrPath)) return std::nullopt;
    TextDump dump;
    std::istringstream text(readFile(textPath)), attrs(readFile(attrPath));
    std::string line;
    for (int row = 1; row <= rows && std::getline(text, line); ++row) {
        // Convert before counting columns: a box-drawing character takes several bytes in UTF-8
        // but one here. Cells beyond a short line keep their default blank.
        const std::string codes = cp437(line);
        for (int column = 1; column <= columns && column <= static_cast<int>(codes.size()); ++column)
            dump.at(row, column).ch = static_cast<std::uint8_t>(codes[static_cast<std::size_t>(column - 1)]);
    }
    for (int row = 1; row <= rows && std::getline(attrs, line); ++row) {
        // Two hex digits a cell: column 3 reads characters 4 and 5. A lone last digit is left out,
        // and std::stoi throws if a pair does not start with a hex digit.
        for (int column = 1; column <= columns && 2 * column <= static_cast<int>(line.size()); ++column)
            dump.at(row, column).attr = static_cast<std::uint8_t>(
                std::stoi(line.substr(static_cast<std::size_t>(2 * (column - 1)), 2), nullptr, 16));
    }
    return dump;
}

TextDump TextDump::of(const pc::TextScreen& text) {
    TextDump dump;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column) {
            const pc::TextCell cell = text.cellAt(row, column);
            dump.at(row, column) = {cell.ch == 0 ? std::uint8_t(' ') : cell.ch, cell.attr};
        }
    return dump;
}

std::string TextDump::text(int row, int column, int length) const {
    std::string out;
    for (int c = column; c < column + length && c <= columns; ++c) out += static_cast<char>(at(row, c).ch);
    return out;
}

void TextDump::put(int row, int column, const std::string& codes, std::uint8_t attr) {
    // Text past column 80 is cut, not wrapped: five codes put at column 78 fill three cells.
    for (std::size_t i = 0; i < codes.size() && column + static_cast<int>(i) <= columns; ++i)
        at(row, column + static_cast<int>(i)) = {static_cast<std::uint8_t>(codes[i]), attr};
}

std::string TextDump::differences(const TextDump& other, int limit) const {
    std::ostringstream out;
    int shown = 0;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const Cell& a = at(row, column);
            const Cell& b = other.at(row, column);
            if (a == b) continue;
            // Counting goes on past the limit so the last line can tell the rest: 15 differences
            // with a limit of 12 leave 3 more.
            if (shown++ >= limit) continue;
            out << "  row " << row << ", column " << column << ": '" << pc::cp437ToUtf8(std::string(1, char(a.ch)))
                << "' " << std::hex << int(a.attr) << " here, '" << pc::cp437ToUtf8(std::string(1, char(b.ch))) << "' "
                << int(b.attr) << std::dec << " there\n";
        }
    }
    if (shown > limit) out << "  ... " << shown - limit << " more cells differ\n";
    return out.str();
}

std::size_t TextDump::index(int row, int column) {
    if (row < 1 || row > rows || column < 1 || column > columns) throw std::out_of_range("cell off the screen");
    // Row 2, column 1 is 80; row 25, column 80 is 1999, the last cell.
    return static_cast<std::size_t>((row - 1) * columns + (column - 1));
}

IndexDump IndexDump::load(const fs::path& base) {
    IndexDump dump;
    const std::string idx = readFile(base.string() + ".idx");
    const std::string pal = readFile(base.string() + ".pal");
    const std::string name = base.filename().string();
    EXPECT_EQ(idx.size(), 64000u) << name << ".idx";
    EXPECT_EQ(pal.size(), 768u) << name << ".pal";
    dump.idx.assign(idx.begin(), idx.end());
    // The size check above does not end the function, so a short file still gets here.
    dump.idx.resize(64000);
    // Only whole triples are taken: 700 bytes would set 233 entries.
    for (std::size_t i = 0; i < 256 && 3 * i + 2 < pal.size(); ++i)
        dump.pal[i] = {static_cast<std::uint8_t>(pal[3 * i]), static_cast<std::uint8_t>(pal[3 * i + 1]),
                       static_cast<std::uint8_t>(pal[3 * i + 2])};
    return dump;
}

IndexDump IndexDump::of(const pc::GraphicsScreen& graphics) {
    IndexDump dump;
    dump.idx = graphics.pixels();
    dump.pal = graphics.palette();
    return dump;
}

std::string IndexDump::differencesIn(const IndexDump& other, int x1, int y1, int x2, int y2, int limit) const {
    int differences = 0;
    std::ostringstream first;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            // Held as int so that the stream prints numbers, not characters. The box includes both
            // ends and must lie within 0..319 by 0..199, as at() checks nothing.
            const int got = at(x, y), want = other.at(x, y);
            if (got == want) continue;
            if (++differences <= limit) first << " (" << x << ", " << y << "): " << got << " not " << want << ";";
        }
    }
    if (differences == 0) return {};
    return std::to_string(differences) + " pixels differ, first:" + first.str();
}

}  // namespace support
