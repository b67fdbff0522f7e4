#include "pixel_text.hpp"

#include <array>

#include "platform/font.hpp"

namespace snarlgate {

namespace {

int leftEdge(std::string_view text, int x_px) {
    return x_px == centred_px ? 161 - 4 * static_cast<int>(text.size()) : x_px;
}

}  // namespace

void drawPixelText(pc::GraphicsScreen& screen, std::string_view text, int x_px, int y_px, std::uint8_t colour) {
    std::array<int, 8> mask{};
    for (int k = 0; k < 8; ++k) mask[k] = 1 << k;
    const int n = static_cast<int>(text.size());
    const int left_px = leftEdge(text, x_px);
    for (int c = 0; c < n; ++c) {
        const auto& glyph = pc::romGlyph8x8(static_cast<std::uint8_t>(text[c]));
        // Every bit of the character is tested, set or not: that is what makes the text
        // build up at the pace of the machine, spaces included.
        screen.chargeBitTests(64);
        for (int r = 0; r < 8; ++r) {
            // Bit 0 is the rightmost pixel of the row, bit 7 the leftmost.
            for (int k = 0; k < 8; ++k)
                if (glyph[r] & mask[k]) screen.plot(left_px + 8 * c + 7 - k, y_px + r, colour);
        }
    }
}

void drawPixelText(pc::Console& console, std::string_view text, int x_px, int y_px, std::uint8_t colour) {
    drawPixelText(console.graphics, text, x_px, y_px, colour);
    console.guide.addDrawnText(text, leftEdge(text, x_px), y_px);
}

}  // namespace snarlgate
