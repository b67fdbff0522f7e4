// The text screen's picture: every pixel of a cell is its colour or its background as the
// 9 x 16 font says, and kept from one look to the next, after every kind of change the cells
// redrawn where they changed make the same picture as one drawn whole from the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/picture.hpp"
#include "platform/font.hpp"
#include "platform/text_screen.hpp"

namespace pc {
namespace {

TEST(TextPicture, EachPixelOfACellIsItsColourWhereTheFontSetsItAndItsBackgroundElsewhere) {
    // Every character, in colours that change from cell to cell, now and then only in the
    // blink bit (no colour of its own) or only in the background.
    const std::uint8_t attrs[] = {0x07, 0x1E, 0x9E, 0x2E, 0x70, 0xF0, 0x4F, 0x0F};
    TextScreen screen;
    for (int code = 0; code < 256; ++code) {
        const std::uint8_t attr = attrs[code % std::size(attrs)];
        screen.setCell(1 + code / TextScreen::columns, 1 + code % TextScreen::columns,
                       {static_cast<std::uint8_t>(code), attr});
    }
    const Picture picture = renderText(screen);
    const auto& palette = textPalette();
    std::string wrong;
    for (int code = 0; code < 256 && wrong.empty(); ++code) {
        const std::uint8_t attr = attrs[code % std::size(attrs)];
        const int left_px = code % TextScreen::columns * 9, top_px = code / TextScreen::columns * 16;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 9; ++x) {
                const bool set = (textGlyph9x16(static_cast<std::uint8_t>(code))[y] >> (8 - x)) & 1;
                const Rgb expected = set ? palette[attr & 0x0F] : palette[(attr >> 4) & 0x07];
                if (picture.at(left_px + x, top_px + y) != expected && wrong.empty())
                    wrong = "character " + std::to_string(code) + ", pixel (" + std::to_string(x) + ", " +
                            std::to_string(y) + ")";
            }
        }
    }
    EXPECT_EQ(wrong, "");
}

TEST(TextPicture, RedrawnWhereTheScreenChangedItIsThePictureDrawnWhole) {
    const std::array<std::uint8_t, 16> arrow{0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF,
                                             0xF8, 0xD8, 0x8C, 0x0C, 0x06, 0x06, 0x03, 0x00};
    const std::array<std::uint8_t, 16> bar{0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00,
                                           0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
    struct Step {
        const char* what;
        std::function<void(TextScreen&)> change;
    };
    const Step steps[] = {
        {"a page in many colours",
         [](TextScreen& s) {
             for (int colour = 0; colour < 16; ++colour) {
                 s.setColour(colour, (colour + 5) % 8);
                 s.writeLine("Which one? @ \xDB\xB1 a) b) c)");
             }
         }},
        {"one cell's colour, its character the same",
         [](TextScreen& s) {
             s.setCell(3, 2, {s.charAt(3, 2), 0x4E});
         }},
        {"one cell's character, its colour the same",
         [](TextScreen& s) {
             s.setCell(3, 2, {'X', s.cellAt(3, 2).attr});
         }},
        {"the last cell of the screen",
         [](TextScreen& s) {
             s.setCell(25, 80, {0xDB, 0x1F});
         }},
        {"a shape of its own for character 64", [&](TextScreen& s) { s.loadGlyph64(arrow); }},
        {"another shape for it", [&](TextScreen& s) { s.loadGlyph64(bar); }},
        {"the screen cleared in other colours",
         [](TextScreen& s) {
             s.setColour(14, 1);
             s.clear();
         }},
        {"a fresh mode: the ROM shape back", [](TextScreen& s) { s.reset(); }},
    };
    TextScreen screen;
    TextPicture kept;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(screen);
        kept.update(screen);
        const Picture whole = renderText(screen);
        ASSERT_EQ(kept.picture().width_px, whole.width_px);
        ASSERT_EQ(kept.picture().height_px, whole.height_px);
        EXPECT_TRUE(kept.picture().pixels == whole.pixels);
    }
}

}  // namespace
}  // namespace pc
