#pragma once
// Text drawn pixel by pixel from the 8 x 8 ROM font, at any pixel position and in any colour,
// leaving the background visible between the strokes.
#include <cstdint>
#include <string_view>

#include "platform/console.hpp"
#include "platform/graphics_screen.hpp"

namespace snarlgate {

// The x that centres a text on the screen.
constexpr int centred_px = 320;

// A fixed line of pixel text, as the intro and finish pages list them.
struct PageLine {
    std::string_view text;
    int x_px, y_px;
    std::uint8_t colour;
};

// Draws `text` with its top row at y_px. x_px is the left edge of the first character, or
// centred_px to centre it (left edge 161 - 4 n for n characters). Only the font's set bits
// are plotted, each as a pixel plot of its own, and each character's 64 bit tests are
// charged as drawing time; each character is 8 pixels wide; what falls off the screen is
// dropped.
void drawPixelText(pc::GraphicsScreen& screen, std::string_view text, int x_px, int y_px, std::uint8_t colour);
// The same on the console's graphics screen, and the text told to its page guide at the
// pixel where its first character starts.
void drawPixelText(pc::Console& console, std::string_view text, int x_px, int y_px, std::uint8_t colour);

}  // namespace snarlgate
