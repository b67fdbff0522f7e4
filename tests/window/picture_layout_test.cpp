// The picture's place in the window: 4:3, centred, whole multiples when they fit, HiDPI.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "sdl/picture_layout.hpp"

namespace pc {
namespace {

// The picture's height is not given because it follows from 4:3: 720 wide means 540 high, 320
// means 240. The expected numbers read x, y, width, height.
struct LayoutCase {
    const char* name;
    int drawableWidth_px, drawableHeight_px, pictureWidth_px;
    PixelRect expected;
};

TEST(PictureLayout, PlacesThePictureForWindowSizes) {
    // Each row works out by hand. For 3000 x 500 and a 320 picture, twice gives 640 x 480, which
    // leaves (3000 - 640) / 2 = 1180 at the sides and 10 above and below.
    const std::vector<LayoutCase> cases = {
        {"text at its own size", 720, 540, 720, {0, 0, 720, 540}},
        {"text, a little room to spare, stays sharp", 800, 600, 720, {40, 30, 720, 540}},
        {"text full screen on 1920 x 1080: twice", 1920, 1080, 720, {240, 0, 1440, 1080}},
        {"text, HiDPI window of 720 x 540 points at 2x", 1440, 1080, 720, {0, 0, 1440, 1080}},
        {"graphics full screen on 1920 x 1080: four times", 1920, 1080, 320, {320, 60, 1280, 960}},
        {"graphics, HiDPI 960 x 720 points at 2x: six times", 1920, 1440, 320, {0, 0, 1920, 1440}},
        {"graphics between multiples: fitted rather than small", 1200, 900, 320, {0, 0, 1200, 900}},
        {"text smaller than its own size: fitted", 400, 300, 720, {0, 0, 400, 300}},
        {"tall window: bars above and below", 720, 1000, 720, {0, 230, 720, 540}},
        {"wide window: bars left and right", 3000, 500, 320, {1180, 10, 640, 480}},
        {"a window shrunk to nothing still has a picture", 0, 0, 320, {0, 0, 1, 1}},
    };
    for (const LayoutCase& c : cases)
        EXPECT_EQ(pictureRect(c.drawableWidth_px, c.drawableHeight_px, c.pictureWidth_px), c.expected) << c.name;
}

TEST(PictureLayout, IsAlwaysCentred4To3InsideTheWindow) {
    for (int pictureWidth : {720, 320}) {
        // The odd steps make widths and heights alternate between even and odd, so leftover space
        // that cannot be halved exactly comes up too.
        for (int w = 100; w <= 3000; w += 37) {
            for (int h = 100; h <= 2000; h += 41) {
                const PixelRect r = pictureRect(w, h, pictureWidth);
                SCOPED_TRACE(testing::Message() << w << " x " << h << " picture " << pictureWidth);
                ASSERT_GE(r.x_px, 0);
                ASSERT_GE(r.y_px, 0);
                ASSERT_LE(r.x_px + r.width_px, w);
                ASSERT_LE(r.y_px + r.height_px, h);
                // An odd leftover puts one more pixel on one side, so the two margins may differ
                // by 1.
                ASSERT_LE(std::abs(r.x_px - (w - r.x_px - r.width_px)), 1);
                ASSERT_LE(std::abs(r.y_px - (h - r.y_px - r.height_px)), 1);
                // Whole pixels cannot always hold 4:3. A width of 137 wants a height of 102.75:
                // 102 gives 411 - 408 = 3, and 103 gives 411 - 412 = -1, both within 4.
                ASSERT_LE(std::abs(r.width_px * 3 - r.height_px * 4), 4);
                // The picture touches two opposite edges, or it is a whole multiple.
                const bool fills = r.width_px >= w - 1 || r.height_px >= h - 1;
                ASSERT_TRUE(fills || r.width_px % pictureWidth == 0);
            }
        }
    }
}

// On 1632 x 918, text stays at 720 x 540 because twice would be 1080 high, while graphics reach
// three times, 960 x 720, since four times would be 960 high.
TEST(PictureLayout, NewWindowsShowTheLargestWholeMultipleThatFits) {
    EXPECT_EQ(defaultWindowSize(720, 1632, 918).width, 720);
    EXPECT_EQ(defaultWindowSize(720, 1632, 918).height, 540);
    EXPECT_EQ(defaultWindowSize(320, 1632, 918).width, 960);
    EXPECT_EQ(defaultWindowSize(320, 1632, 918).height, 720);
    EXPECT_EQ(defaultWindowSize(720, 3264, 1836).width, 2160);
    // On a desktop smaller than the picture the window still starts at scale 1.
    EXPECT_EQ(defaultWindowSize(720, 500, 300).width, 720);
    EXPECT_EQ(defaultWindowSize(720, 500, 300).height, 540);
}

}  // namespace
}  // namespace pc
