#include "pixel_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/font.hpp"

namespace snarlgate {
namespace {

constexpr std::uint8_t ground = 7;  // what the screen held before the text
constexpr std::uint8_t ink = 200;

struct Columns {
    int first = 1000, last = -1;  // of pixels in the ink colour; first > last when none
};

Columns inkColumns(const pc::GraphicsScreen& screen) {
    Columns c;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (screen.pixelAt(x, y) == ink) c.first = std::min(c.first, x), c.last = std::max(c.last, x);
    return c;
}

int inkCount(const pc::GraphicsScreen& screen) {
    int n = 0;
    for (std::uint8_t index : screen.pixels()) n += index == ink;
    return n;
}

class PixelText : public ::testing::Test {
protected:
    void SetUp() override { screen.clear(ground); }
    pc::GraphicsScreen screen;
};

TEST_F(PixelText, SetBitsTakeTheColourLeftmostBitFirstAndClearBitsKeepTheGround) {
    drawPixelText(screen, "Ag", 10, 20, ink);
    int setBits = 0;
    for (int c = 0; c < 2; ++c) {
        const auto& glyph = pc::romGlyph8x8(static_cast<std::uint8_t>("Ag"[c]));
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 8; ++k) {
                const bool set = glyph[r] & (0x80 >> k);
                setBits += set;
                EXPECT_EQ(screen.pixelAt(10 + 8 * c + k, 20 + r), set ? ink : ground)
                    << "character " << c << " row " << r << " pixel " << k;
            }
    }
    EXPECT_EQ(inkCount(screen), setBits);  // nothing outside the two cells
}

// The full block (code 219) sets all 64 bits, so its ink shows exactly the cells it covers.
const std::string block = "\xDB";

std::string blocks(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += block;
    return text;
}

TEST_F(PixelText, CellsFallWhereTheLeftEdgeOrTheCentringPutsThemAndOffTheScreenIsDropped) {
    const struct {
        std::string text;
        int x;
        int first, last;  // columns holding ink; first > last when none
    } cases[] = {
        {block, centred_px, 157, 164},  // centred: 161 - 4n to 160 + 4n
        {blocks(9), centred_px, 125, 196},
        {block, 319, 319, 319},  // a plain left edge, cut at the screen's edge
        {block, 321, 1000, -1},  // entirely off the right edge
        {block, 0, 0, 7},
        {blocks(40), 0, 0, 319},           // the 40th character ends at 319
        {blocks(41), 0, 0, 319},           // the 41st falls off
        {blocks(42), centred_px, 0, 319},  // centred, both ends are cut
        {block, -6, 0, 1},                 // off the left edge
    };
    for (const auto& c : cases) {
        screen.clear(ground);
        drawPixelText(screen, c.text, c.x, 100, ink);
        const Columns got = inkColumns(screen);
        EXPECT_EQ(got.first, c.first) << c.text.size() << " blocks at " << c.x;
        EXPECT_EQ(got.last, c.last) << c.text.size() << " blocks at " << c.x;
        if (got.first <= got.last) {
            EXPECT_EQ(inkCount(screen), 8 * (got.last - got.first + 1));
        }
    }
}

TEST_F(PixelText, CentredTextsOfTheIntroStartAtTheirCells) {
    // "a" occupies columns 157-164 and "Have fun!" 125-196; their glyphs' own blank columns
    // stay clear.
    for (const std::string text : {"a", "Have fun!"}) {
        screen.clear(ground);
        drawPixelText(screen, text, centred_px, 0, ink);
        const int left = 161 - 4 * static_cast<int>(text.size());
        for (std::size_t c = 0; c < text.size(); ++c) {
            const auto& glyph = pc::romGlyph8x8(static_cast<std::uint8_t>(text[c]));
            for (int r = 0; r < 8; ++r)
                for (int k = 0; k < 8; ++k)
                    EXPECT_EQ(screen.pixelAt(left + 8 * static_cast<int>(c) + k, r),
                              (glyph[r] & (0x80 >> k)) ? ink : ground);
        }
        EXPECT_EQ(left, text == "a" ? 157 : 125);
    }
}

TEST_F(PixelText, ClipsAtTheTopAndBottomAndWrapsNothingToTheNextRow) {
    drawPixelText(screen, blocks(41), 0, 196, ink);
    drawPixelText(screen, block, 100, -5, ink);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool inked = y >= 196 || (y <= 2 && x >= 100 && x <= 107);
            ASSERT_EQ(screen.pixelAt(x, y), inked ? ink : ground) << x << ", " << y;
        }
}

TEST_F(PixelText, BlanksAndEmptyTextsDrawNothing) {
    for (const char* text : {"", " ", "  ", "                                         "}) {
        drawPixelText(screen, text, 0, 0, ink);
        drawPixelText(screen, text, centred_px, 50, ink);
    }
    EXPECT_EQ(inkCount(screen), 0);
}

TEST_F(PixelText, ASecondCopyOnePixelRightShadowsTheFirst) {
    drawPixelText(screen, "E", 0, 0, ink);
    drawPixelText(screen, "E", 1, 0, 201);
    const auto& glyph = pc::romGlyph8x8('E');
    for (int r = 0; r < 8; ++r)
        for (int x = 0; x < 9; ++x) {
            const bool top = x >= 1 && (glyph[r] & (0x80 >> (x - 1)));
            const bool below = x < 8 && (glyph[r] & (0x80 >> x));
            EXPECT_EQ(screen.pixelAt(x, r), top ? 201 : below ? ink : ground) << x << ", " << r;
        }
}

}  // namespace
}  // namespace snarlgate
