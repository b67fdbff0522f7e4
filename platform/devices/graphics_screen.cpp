/*
 * Keeps a 256-colour picture in memory, one palette index per pixel, with a text cursor that draws
 * font glyphs into the same pixels. Drawing changes the pixels or palette, moves the changes_
 * counter on and charges the work by kind and pixel count. Helpers such as setPixel and paintCell
 * charge nothing, so a caller that uses them many times charges once for the whole. Rows and
 * columns of text count from 1, pixels from 0.
 */
#include "platform/graphics_screen.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/font.hpp"

namespace pc {

namespace {

// The standard mode 13h palette: the 16 text colours, a grey ramp, then three blocks of 72
// (high, medium and low intensity), each three saturations of a 24-step hue circle.
std::array<PaletteEntry, 256> makeDefaultPalette() {
    std::array<PaletteEntry, 256> p{};
    const std::uint8_t text16[16][3] = {{0x00, 0x00, 0x00}, {0x00, 0x00, 0x2A}, {0x00, 0x2A, 0x00}, {0x00, 0x2A, 0x2A},
                                        {0x2A, 0x00, 0x00}, {0x2A, 0x00, 0x2A}, {0x2A, 0x15, 0x00}, {0x2A, 0x2A, 0x2A},
                                        {0x15, 0x15, 0x15}, {0x15, 0x15, 0x3F}, {0x15, 0x3F, 0x15}, {0x15, 0x3F, 0x3F},
                                        {0x3F, 0x15, 0x15}, {0x3F, 0x15, 0x3F}, {0x3F, 0x3F, 0x15}, {0x3F, 0x3F, 0x3F}};
    for (int i = 0; i < 16; ++i) p[i] = {text16[i][0], text16[i][1], text16[i][2]};
    const std::uint8_t greys[16] = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                    0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};
    for (int i = 0; i < 16; ++i) p[16 + i] = {greys[i], greys[i], greys[i]};
    // Levels from the least to the most of a component, for each saturation of each block.
    const std::uint8_t levels[9][5] = {
        {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
        {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
        {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10}};
    for (int block = 0; block < 9; ++block) {
        const std::uint8_t* l = levels[block];
        for (int h = 0; h < 24; ++h) {
            int r, g, b;  // level numbers 0-4 around the circle blue, magenta, red, yellow, green, cyan
            int s = h % 4;
            switch (h / 4) {
                case 0: r = s, g = 0, b = 4; break;
                case 1: r = 4, g = 0, b = 4 - s; break;
                case 2: r = 4, g = s, b = 0; break;
                case 3: r = 4 - s, g = 4, b = 0; break;
                case 4: r = 0, g = 4, b = s; break;
                default: r = 0, g = 4 - s, b = 4; break;
            }
            // Block 0 with h = 5 gives sextant 1 and s = 1, so the levels are r 4, g 0, b 3, and
            // entry 37 becomes {0x3F, 0x00, 0x2F}.
            p[32 + block * 24 + h] = {l[r], l[g], l[b]};
        }
    }
    return p;  // 248-255 stay black
}

}  // namespace

const std::array<PaletteEntry, 256>& GraphicsScreen::defaultPalette() {
    static const std::array<PaletteEntry, 256> palette = makeDefaultPalette();
    return palette;
}

GraphicsScreen::GraphicsScreen() : pixels_(width_px * height_px, 0), palette_(defaultPalette()) {}

void GraphicsScreen::resetPalette() {
    palette_ = defaultPalette();
    ++changes_;
}

void GraphicsScreen::clear(std::uint8_t colour) {
    std::fill(pixels_.begin(), pixels_.end(), colour);
    // Homing the cursor also drops a pending wrap, so the next character lands in the top left
    // cell.
    locate(1, 1);
    ++changes_;
    charge(DrawingOperation::clear, width_px * height_px);
}

void GraphicsScreen::setPixel(int x, int y, std::uint8_t colour) {
    // Points off the screen are dropped and do not count as a change, which lets line() run past
    // the edges.
    if (x < 0 || x >= width_px || y < 0 || y >= height_px) return;
    pixels_[y * width_px + x] = colour;
    ++changes_;
}

void GraphicsScreen::plot(int x, int y, std::uint8_t colour) {
    setPixel(x, y, colour);
    // Charged even when the point was off the screen.
    charge(DrawingOperation::pixelPlot, 1);
}

std::uint8_t GraphicsScreen::pixelAt(int x, int y) const {
    if (x < 0 || x >= width_px || y < 0 || y >= height_px) return 0;
    return pixels_[y * width_px + x];
}

// Integer Bresenham with both ends drawn: err holds the balance between x and y steps, and dy is
// kept negative so one sum serves all directions. From (0,0) to (3,1) it plots (0,0), (1,0),
// (2,1), (3,1) and charges 4 points. Points off the screen are charged too.
void GraphicsScreen::line(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    long points = 0;
    for (;;) {
        setPixel(x1, y1, colour);
        ++points;
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
    charge(DrawingOperation::line, points);
}

void GraphicsScreen::fillBox(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    // The corners may come in any order and both are included. Clipping x from 310 to 330 on a
    // 320-pixel width leaves 310 to 319, ten columns; a box wholly outside gets left > right or
    // top > bottom, and the loops draw nothing.
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), width_px - 1);
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height_px - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) pixels_[y * width_px + x] = colour;
    ++changes_;
    if (left <= right && top <= bottom) {
        charge(DrawingOperation::filledBox, static_cast<long>(right - left + 1) * (bottom - top + 1));
    } else {
        // A box with nothing on the screen is still charged as an operation, with no pixels.
        charge(DrawingOperation::filledBox, 0);
    }
}

void GraphicsScreen::setPalette(std::uint8_t index, int red, int green, int blue) {
    // Components keep their low six bits, so 64 wraps to 0 rather than stopping at 63.
    palette_[index] = {static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63),
                       static_cast<std::uint8_t>(blue & 63)};
    ++changes_;
    charge(DrawingOperation::paletteWrite, 0);
}

void GraphicsScreen::locate(int row, int column) {
    row_ = std::clamp(row, 1, rows);
    column_ = std::clamp(column, 1, columns);
    wrapPending_ = false;
}

// Draws at the given cell and leaves the cursor where it is; a cell off the screen draws nothing
// but is charged all the same.
void GraphicsScreen::writeCell(int row, int column, std::uint8_t code) {
    paintCell(row, column, code);
    charge(DrawingOperation::cellText, 64);
}

void GraphicsScreen::paintCell(int row, int column, std::uint8_t code) {
    if (row < 1 || row > rows || column < 1 || column > columns) return;
    const auto& glyph = romGlyph8x8(code);
    const int left = 8 * (column - 1), top = 8 * (row - 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels_[(top + y) * width_px + left + x] = (glyph[y] & (0x80 >> x)) ? textColour_ : 0;
    // The top bit of a glyph byte is its leftmost pixel. Clear bits are painted 0, so a cell fully
    // replaces what was under it. The change counts once per cell, not per pixel.
    ++changes_;
}

// Every byte is drawn as a glyph, control codes included; new lines come from lineBreak().
void GraphicsScreen::write(std::string_view text) {
    if (text.empty()) return;
    for (char c : text) {
        if (wrapPending_) lineBreak();
        paintCell(row_, column_, static_cast<std::uint8_t>(c));
        if (column_ == columns) {
            // The wrap waits for the next character, so text that just fills the bottom row does
            // not scroll the screen. A lineBreak() after a full row clears the flag and moves down
            // one row, not two.
            wrapPending_ = true;
        } else {
            ++column_;
        }
    }
    charge(DrawingOperation::cellText, 64 * static_cast<long>(text.size()));
}

void GraphicsScreen::lineBreak() {
    wrapPending_ = false;
    column_ = 1;
    if (row_ >= rows) {
        scrollUp();
    } else {
        ++row_;
    }
}

void GraphicsScreen::scrollUp() {
    // The ranges overlap, but copying forwards is right here because the destination starts before
    // the source. The eight pixel rows left at the bottom, one text row, are then blanked.
    std::copy(pixels_.begin() + 8 * width_px, pixels_.end(), pixels_.begin());
    std::fill(pixels_.end() - 8 * width_px, pixels_.end(), 0);
    ++changes_;
    // Charged like a clear of the whole screen, on top of what write() charges for its characters.
    charge(DrawingOperation::clear, width_px * height_px);
}

}  // namespace pc
