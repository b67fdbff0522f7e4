// Cutting an icon out of a screen picture: the square comes from where the table says, whole-
// number scales keep pixel art crisp (each pixel repeated, or each block averaged exactly), and
// fractional scales keep a flat colour flat, so no target pixel gets more or less than its share.
#include <gtest/gtest.h>

#include "icon_scaling.hpp"

namespace {

pc::Picture picture(int width, int height, pc::Rgb (*colour)(int x, int y)) {
    pc::Picture frame{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) frame.pixels.push_back(colour(x, y));
    return frame;
}

// A checkerboard of 1-pixel squares, black and white, offset so the square at (3, 2) starts white.
pc::Rgb checker(int x, int y) { return (x + y) % 2 == 1 ? pc::Rgb{255, 255, 255} : pc::Rgb{0, 0, 0}; }

TEST(IconScaling, WholeNumberScales) {
    const pc::Picture board = picture(20, 12, checker);
    // Up by 4 from the square at (3, 2): every source pixel becomes a 4 x 4 block of its colour.
    const pc::Picture up = desktop::scaledSquare(board, 3, 2, 4, 16);
    ASSERT_EQ(up.width_px, 16);
    ASSERT_EQ(up.height_px, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(up.at(x, y), checker(3 + x / 4, 2 + y / 4)) << x << ", " << y;
    // Down by 2: every 2 x 2 block of black and white averages to the same grey.
    const pc::Picture down = desktop::scaledSquare(board, 3, 2, 8, 4);
    for (const pc::Rgb& p : down.pixels) EXPECT_EQ(p, (pc::Rgb{128, 128, 128}));
}

TEST(IconScaling, FractionalScalesKeepAFlatColourFlat) {
    const pc::Picture flat = picture(60, 60, [](int, int) { return pc::Rgb{10, 200, 77}; });
    for (int side : {48, 56})
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const pc::Picture icon = desktop::scaledSquare(flat, 2, 1, side, size);
            ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size * size));
            for (const pc::Rgb& p : icon.pixels) ASSERT_EQ(p, (pc::Rgb{10, 200, 77})) << side << " to " << size;
        }
}

TEST(IconScaling, TakesOnlyTheSquare) {
    // Red inside the square at (5, 7), 8 wide; blue all around it, right up to its edges.
    const pc::Picture framed = picture(20, 20, [](int x, int y) {
        return x >= 5 && x < 13 && y >= 7 && y < 15 ? pc::Rgb{255, 0, 0} : pc::Rgb{0, 0, 255};
    });
    for (int size : {3, 8, 24})
        for (const pc::Rgb& p : desktop::scaledSquare(framed, 5, 7, 8, size).pixels)
            ASSERT_EQ(p, (pc::Rgb{255, 0, 0})) << size;
}

}  // namespace
