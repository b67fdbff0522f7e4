#pragma once
// The screens a headless run dumps, read back: a text screen from NAME.txt and NAME.attr, a
// graphics screen from NAME.idx and NAME.pal, each with a readable account of where two
// differ.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics_screen.hpp"
#include "platform/text_screen.hpp"

namespace support {

// Code page 437 bytes of a UTF-8 text, for writing expected screen texts with the real
// box-drawing characters in them. Unknown characters become '?'.
std::string cp437(const std::string& utf8);

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0;
    bool operator==(const Cell&) const = default;
};

// An 80 x 25 text screen, rows and columns from 1.
class TextDump {
public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    TextDump() = default;
    // Every cell `ch` in `attr`.
    TextDump(std::uint8_t ch, std::uint8_t attr) { cells_.fill({ch, attr}); }

    // NAME.txt and NAME.attr as the run recorder writes them; none when either is missing.
    static std::optional<TextDump> load(const std::filesystem::path& base);
    // What the text screen holds now, pointer cell included; as in the recorder's dumps, a
    // NUL cell shows as a blank.
    static TextDump of(const pc::TextScreen& text);

    Cell& at(int row, int column) { return cells_[index(row, column)]; }
    const Cell& at(int row, int column) const { return cells_[index(row, column)]; }

    // `length` characters from row, column, as code page 437 bytes.
    std::string text(int row, int column, int length) const;

    // Writes a code page 437 text from row, column in one attribute, as the screen would.
    void put(int row, int column, const std::string& codes, std::uint8_t attr);

    // A readable account of where two screens differ: the first `limit` cells, and how many
    // more.
    std::string differences(const TextDump& other, int limit = 12) const;

    bool operator==(const TextDump&) const = default;

private:
    static std::size_t index(int row, int column);
    std::array<Cell, rows * columns> cells_{};
};

// A 320 x 200 screen of palette indexes and its 256 palette entries.
struct IndexDump {
    static constexpr int width_px = 320;
    static constexpr int height_px = 200;

    std::vector<std::uint8_t> idx = std::vector<std::uint8_t>(width_px * height_px, 0);  // row by row
    std::array<pc::PaletteEntry, 256> pal{};

    // NAME.idx and NAME.pal as the run recorder writes them; a file of the wrong size fails
    // the test (the indexes are then filled up with 0).
    static IndexDump load(const std::filesystem::path& base);
    // What the graphics screen holds now.
    static IndexDump of(const pc::GraphicsScreen& graphics);

    std::uint8_t at(int x_px, int y_px) const { return idx[static_cast<std::size_t>(y_px) * width_px + x_px]; }

    // A readable account of where the indexes in the box x1..x2, y1..y2 differ from
    // `other`'s: how many, and the first `limit` of them; empty when none do.
    std::string differencesIn(const IndexDump& other, int x1, int y1, int x2, int y2, int limit = 8) const;

    bool operator==(const IndexDump&) const = default;
};

}  // namespace support
