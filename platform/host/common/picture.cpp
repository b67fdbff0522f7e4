/*
 * Turns the text and graphics screens into RGB pixels. Text goes through a TextPicture, which
 * remembers the cells and the shape of character 64 it last drew and paints just what differs;
 * renderText runs that path once on a fresh one. Graphics are redrawn whole on each call: the 256
 * palette entries are converted first, then looked up per pixel, and the arrow is laid over last.
 */
#include "picture.hpp"

#include <cstring>
#include <utility>

#include "platform/font.hpp"
#include "platform/graphics_screen.hpp"
#include "platform/mouse.hpp"
#include "platform/text_screen.hpp"

namespace pc {

const std::array<Rgb, 16>& textPalette() {
    static const std::array<Rgb, 16> palette = {{{0x00, 0x00, 0x00},
                                                 {0x00, 0x00, 0xAA},
                                                 {0x00, 0xAA, 0x00},
                                                 {0x00, 0xAA, 0xAA},
                                                 {0xAA, 0x00, 0x00},
                                                 {0xAA, 0x00, 0xAA},
                                                 {0xAA, 0x55, 0x00},
                                                 {0xAA, 0xAA, 0xAA},
                                                 {0x55, 0x55, 0x55},
                                                 {0x55, 0x55, 0xFF},
                                                 {0x55, 0xFF, 0x55},
                                                 {0x55, 0xFF, 0xFF},
                                                 {0xFF, 0x55, 0x55},
                                                 {0xFF, 0x55, 0xFF},
                                                 {0xFF, 0xFF, 0x55},
                                                 {0xFF, 0xFF, 0xFF}}};
    return palette;
}

// Adding 31, half the divisor, rounds to nearest: 32 gives (8160 + 31) / 63 = 130, and 63 gives
// 255. The mask drops the bits above the sixth, so 64 reads as 0.
std::uint8_t dacTo8Bit(std::uint8_t value) { return static_cast<std::uint8_t>((255 * (value & 63) + 31) / 63); }

Picture renderText(const TextScreen& screen) {
    TextPicture picture;
    picture.update(screen);
    // The cast picks the overload that moves the pixels out, which spares a copy of 288,000 of
    // them.
    return std::move(picture).picture();
}

void TextPicture::update(const TextScreen& screen) {
    constexpr int cellWidth = 9, cellHeight = 16;
    // Width 0 marks a picture not laid out yet. Later calls keep its pixels, since the cells
    // skipped below are not painted again.
    if (picture_.width_px == 0) {
        picture_ = {TextScreen::columns * cellWidth, TextScreen::rows * cellHeight, {}};
        picture_.pixels.resize(static_cast<std::size_t>(picture_.width_px) * picture_.height_px);
    }
    // A new shape of character 64 redraws every cell that shows it.
    const bool glyph64Changed = !drawn_ || screen.glyph64() != glyph64_;
    // Stored after the comparison above; the other way round, a new shape would never count as
    // changed.
    glyph64_ = screen.glyph64();
    const auto& colours = textPalette();
    // A glyph row is drawn a nibble at a time from four pixels made for the cell's colours;
    // the four are made again only when the colours change, which on a page is seldom.
    std::array<std::array<Rgb, 4>, 16> nibbles{};
    Rgb background{}, foreground{};
    // No masked attribute is negative, so the first cell drawn makes the nibbles.
    int nibblesFor = -1;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const TextCell cell = screen.cellAt(row, column);
            TextCell& drawn = cells_[static_cast<std::size_t>((row - 1) * TextScreen::columns + column - 1)];
            // Until drawn_ is set, cells_ holds default cells that were never painted, so being
            // equal is not enough to skip one.
            if (drawn_ && cell == drawn && !(cell.ch == 64 && glyph64Changed)) continue;
            drawn = cell;
            // A glyph bit picks the foreground; the blink bit is no colour here.
            const int colourAttr = cell.attr & 0x7F;
            if (colourAttr != nibblesFor) {
                nibblesFor = colourAttr;
                // Attribute 0x1E gives background 1 (blue) and foreground 14 (yellow); 0x9E
                // differs in the blink bit alone and gives the same.
                background = colours[(cell.attr >> 4) & 0x07];
                foreground = colours[cell.attr & 0x0F];
                // Bit 3 of a nibble is its leftmost pixel: n = 8 is one foreground pixel and three
                // of background.
                for (unsigned n = 0; n < 16; ++n)
                    for (unsigned i = 0; i < 4; ++i) nibbles[n][i] = (n >> (3 - i)) & 1 ? foreground : background;
            }
            const std::array<std::uint16_t, 16>* glyph = &textGlyph9x16(cell.ch);
            std::array<std::uint16_t, 16> loaded;
            if (cell.ch == 64 && glyph64_) {
                // Loaded rows have 8 bits where the font's have 9. The shift puts bit 7 on the
                // first column and leaves the ninth as background: 0x81 becomes 0x102.
                for (int y = 0; y < 16; ++y) loaded[y] = static_cast<std::uint16_t>((*glyph64_)[y] << 1);
                glyph = &loaded;
            }
            Rgb* out = picture_.pixels.data() + static_cast<std::size_t>((row - 1) * cellHeight) * picture_.width_px +
                       (column - 1) * cellWidth;
            for (int y = 0; y < cellHeight; ++y, out += picture_.width_px) {
                // Bit 8 is the cell's first column, bit 0 its ninth.
                const unsigned bits = (*glyph)[y];
                // Bits 8 to 5 make the first four pixels and bits 4 to 1 the next four. Row 0x102
                // splits into nibbles 8 and 1, lighting the first and eighth columns.
                std::memcpy(out, nibbles[(bits >> 5) & 0xF].data(), 4 * sizeof(Rgb));
                std::memcpy(out + 4, nibbles[(bits >> 1) & 0xF].data(), 4 * sizeof(Rgb));
                out[8] = bits & 1 ? foreground : background;
            }
        }
    }
    drawn_ = true;
}

namespace {

// The driver's standard arrow: where the screen mask bit is 0 the pixel is cleared, where
// the pointer mask bit is 1 it is inverted in its low four bits (white over the cleared black).
constexpr std::uint16_t arrowScreenMask[16] = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                                               0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F};
constexpr std::uint16_t arrowPointerMask[16] = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                                                0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};

}  // namespace

Picture renderGraphics(const GraphicsScreen& screen, const Mouse* pointer) {
    Picture picture;
    renderGraphics(screen, pointer, picture);
    return picture;
}

void renderGraphics(const GraphicsScreen& screen, const Mouse* pointer, Picture& picture) {
    picture.width_px = GraphicsScreen::width_px;
    picture.height_px = GraphicsScreen::height_px;
    picture.pixels.resize(static_cast<std::size_t>(picture.width_px) * picture.height_px);
    std::array<Rgb, 256> colours;
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = screen.palette(static_cast<std::uint8_t>(i));
        colours[i] = {dacTo8Bit(e.red), dacTo8Bit(e.green), dacTo8Bit(e.blue)};
    }
    const auto& pixels = screen.pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) picture.pixels[i] = colours[pixels[i]];
    if (pointer && pointer->pointerVisible() && !pointer->textMode()) {
        // The driver counts 640 units across 320 pixels, so x is halved and y is not: x 100 is
        // column 50.
        const int left = pointer->x() / 2, top = pointer->y();
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const int px = left + x, py = top + y;
                // An arrow at the right or bottom edge is cut off there: with left at 310, its
                // columns 10 to 15 are skipped.
                if (px >= GraphicsScreen::width_px || py >= GraphicsScreen::height_px) continue;
                const std::uint16_t bit = static_cast<std::uint16_t>(0x8000 >> x);
                // The masks act on the palette index, not the colour, so the arrow's colours
                // follow the program's palette. In row 1, masks 0x1FFF and 0x4000 make columns 0
                // and 2 index 0 and column 1 index 15; the rest keep the screen's own.
                std::uint8_t index = screen.pixelAt(px, py);
                if (!(arrowScreenMask[y] & bit)) index = 0;
                if (arrowPointerMask[y] & bit) index ^= 0x0F;
                picture.pixels[py * picture.width_px + px] = colours[index];
            }
        }
    }
}

}  // namespace pc
