// The text screen's picture kept from one look to the next: after every kind of change the
// cells redrawn where they changed make the same picture as one drawn whole from the screen.
#include <gtest/gtest.h>

#include <functional>

#include "common/picture.hpp"
#include "platform/text_screen.hpp"

namespace pc {
namespace {

// One kept picture lives through all the steps and is never drawn afresh here, so a cell that an
// update misses stays wrong and shows in the comparison. The order of the steps matters, as each
// works on the screen the last one left.
TEST(TextPicture, RedrawnWhereTheScreenChangedItIsThePictureDrawnWhole) {
    const std::array<std::uint8_t, 16> arrow{0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF,
                                             0xF8, 0xD8, 0x8C, 0x0C, 0x06, 0x06, 0x03, 0x00};
    // Differs from the first shape, so a picture that noticed only the first load for character 64
    // would fail at the second.
    const std::array<std::uint8_t, 16> bar{0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00,
                                           0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
    struct Step {
        const char* what;
        std::function<void(TextScreen&)> change;
    };
    // The first page holds an '@', which is character 64, so the two shape steps change pixels
    // while no cell of the screen changes.
    const Step steps[] = {
        {"a page in many colours",
         [](TextScreen& s) {
             for (int colour = 0; colour < 16; ++colour) {
                 // The second colour is never the first one: colour 3 goes with 0, colour 5 with
                 // 2.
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
             // Rows and columns count from 1, so a loop that ends one cell early would miss this
             // one.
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
        // The sizes come first and stop the test, as pixels of pictures of different sizes have
        // nothing to compare.
        ASSERT_EQ(kept.picture().width_px, whole.width_px);
        ASSERT_EQ(kept.picture().height_px, whole.height_px);
        // Compared inside EXPECT_TRUE so that a failure does not print the pixels; the step's name
        // from the trace says where to look.
        EXPECT_TRUE(kept.picture().pixels == whole.pixels);
    }
}

}  // namespace
}  // namespace pc
