/*
 * Checks the fonts and the character tables against known values: rows of the 8 x 8 glyphs, the
 * ninth column of the 9 x 16 font, and code page 437 to Unicode and back.
 */
#include "platform/font.hpp"

#include <gtest/gtest.h>

#include "platform/code_page_437.hpp"

namespace {

// Each byte is one row with the leftmost pixel in the highest bit: 0x30, the top of "A", sets
// pixels 2 and 3.
TEST(RomFont, KnownGlyphRowsOfThe8x8Font) {
    const struct {
        std::uint8_t code;
        std::array<std::uint8_t, 8> rows;
    } cases[] = {
        {'A', {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},
        {' ', {0, 0, 0, 0, 0, 0, 0, 0}},
        {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // full block
        {196, {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}},  // box-drawing horizontal
    };
    for (const auto& c : cases) EXPECT_EQ(pc::romGlyph8x8(c.code), c.rows) << "code " << int(c.code);
}

TEST(TextFont, The9x16FontExtendsLineCharactersIntoTheNinthColumnOnly) {
    // Box-drawing lines reach the ninth column so frames join; letters leave it blank.
    for (std::uint8_t code : {196, 205, 218}) {
        bool ninth = false;
        // Bit 0 of a row is the ninth column; one row that sets it is enough here.
        for (auto row : pc::textGlyph9x16(code)) ninth |= (row & 1) != 0;
        EXPECT_TRUE(ninth) << "code " << int(code);
    }
    for (std::uint8_t code : {'A', 'g', '0'}) {
        for (auto row : pc::textGlyph9x16(code)) EXPECT_EQ(row & 1, 0) << "code " << int(code);
    }
    const auto& a = pc::textGlyph9x16('A');
    EXPECT_EQ(a[0], 0);
    EXPECT_NE(a[5], 0);
    EXPECT_EQ(a[15], 0);
}

TEST(CodePage437, MapsToUnicodeAndBack) {
    const struct {
        std::uint8_t code;
        char32_t unicode;
    } cases[] = {{'A', U'A'},      {1, U'\u263A'},   {179, U'\u2502'}, {183, U'\u2556'}, {201, U'\u2554'},
                 {212, U'\u2558'}, {219, U'\u2588'}, {225, U'\u00DF'}, {127, U'\u2302'}, {0, U' '}};
    for (const auto& c : cases) {
        EXPECT_EQ(pc::cp437ToUnicode(c.code), c.unicode) << int(c.code);
        // Code 0 is shown as a space, and a space cannot lead back to both 0 and 32.
        if (c.code != 0) {
            EXPECT_EQ(pc::unicodeToCp437(c.unicode), c.code) << int(c.code);
        }
    }
    EXPECT_EQ(pc::cp437ToUtf8("\xDA\xC4"), "\u250C\u2500");
    // A character outside the code page gives -1, which no code can be.
    EXPECT_EQ(pc::unicodeToCp437(U'\u4E00'), -1);
}

}  // namespace
