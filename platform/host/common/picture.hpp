#pragma once
// The picture a person sees, as RGB pixels: what the window, the screenshots and any
// other display show of the screens.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/text_screen.hpp"

namespace pc {

class GraphicsScreen;
class Mouse;

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct Picture {
    int width_px = 0;
    int height_px = 0;
    std::vector<Rgb> pixels;  // row by row
    Rgb at(int x_px, int y_px) const { return pixels[y_px * width_px + x_px]; }
};

// The 16 colours of the PC text screen.
const std::array<Rgb, 16>& textPalette();
// A 6-bit DAC component as 8 bits: 255 * v / 63, rounded.
std::uint8_t dacTo8Bit(std::uint8_t value);

// The text screen at 720 x 400 with the 9 x 16 font; character 64 takes its loaded shape
// (8 pixels wide, blank ninth column) when one is loaded. The pointer is in the cells.
Picture renderText(const TextScreen& screen);

// The same picture kept from one look at the screen to the next: only the cells that changed
// since are drawn again (a verdict is a few cells, not a whole new screen).
class TextPicture {
public:
    void update(const TextScreen& screen);
    const Picture& picture() const& { return picture_; }
    Picture picture() && { return std::move(picture_); }

private:
    Picture picture_;
    std::array<TextCell, TextScreen::rows * TextScreen::columns> cells_{};
    std::optional<std::array<std::uint8_t, 16>> glyph64_;
    bool drawn_ = false;  // every cell has been drawn once
};

// The graphics screen at 320 x 200 through its palette; with `pointer` given and shown,
// the driver's arrow is drawn over the picture.
Picture renderGraphics(const GraphicsScreen& screen, const Mouse* pointer = nullptr);
// The same drawn into `picture`, whose pixels' memory is used again.
void renderGraphics(const GraphicsScreen& screen, const Mouse* pointer, Picture& picture);

}  // namespace pc
