// The picture's place in the window: 4:3, centred, whole multiples when they fit, HiDPI; and
// how far sharp scaling repeats pixels before it filters down.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/picture_layout.hpp"

namespace pc {
namespace {

constexpr ScreenSize text{720, 400}, graphics{320, 200};

struct LayoutCase {
    const char* name;
    int drawableWidth_px, drawableHeight_px, pictureWidth_px;
    PixelRect expected;
    Scaling scaling = Scaling::nearest;
};

ScreenSize screenOfWidth(int width_px) { return width_px == 720 ? text : graphics; }

TEST(PictureLayout, PlacesThePictureForWindowSizes) {
    const std::vector<LayoutCase> cases = {
        {"sharp: text fills the 4:3 area", 800, 600, 720, {0, 0, 800, 600}, Scaling::sharp},
        {"sharp: graphics fitted in a wide window", 3000, 500, 320, {1167, 0, 666, 500}, Scaling::sharp},
        {"integer: text twice, its own aspect", 1920, 1080, 720, {240, 140, 1440, 800}, Scaling::integer},
        {"integer: graphics five times in 1920 x 1080", 1920, 1080, 320, {160, 40, 1600, 1000}, Scaling::integer},
        {"integer: never under scale 1", 400, 300, 720, {-160, -50, 720, 400}, Scaling::integer},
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
        EXPECT_EQ(pictureRect(c.drawableWidth_px, c.drawableHeight_px, screenOfWidth(c.pictureWidth_px), c.scaling),
                  c.expected)
            << c.name;
}

TEST(PictureLayout, IsAlwaysCentred4To3InsideTheWindow) {
    for (int pictureWidth : {720, 320}) {
        for (int w = 100; w <= 3000; w += 37) {
            for (int h = 100; h <= 2000; h += 41) {
                const PixelRect r = pictureRect(w, h, screenOfWidth(pictureWidth), Scaling::nearest);
                SCOPED_TRACE(testing::Message() << w << " x " << h << " picture " << pictureWidth);
                ASSERT_GE(r.x_px, 0);
                ASSERT_GE(r.y_px, 0);
                ASSERT_LE(r.x_px + r.width_px, w);
                ASSERT_LE(r.y_px + r.height_px, h);
                ASSERT_LE(std::abs(r.x_px - (w - r.x_px - r.width_px)), 1);
                ASSERT_LE(std::abs(r.y_px - (h - r.y_px - r.height_px)), 1);
                ASSERT_LE(std::abs(r.width_px * 3 - r.height_px * 4), 4);
                // The picture touches two opposite edges, or it is a whole multiple.
                const bool fills = r.width_px >= w - 1 || r.height_px >= h - 1;
                ASSERT_TRUE(fills || r.width_px % pictureWidth == 0);
            }
        }
    }
}

TEST(PictureLayout, NewWindowsShowTheLargestWholeMultipleThatFits) {
    for (Scaling scaling : {Scaling::sharp, Scaling::nearest}) {
        EXPECT_EQ(defaultWindowSize(text, scaling, 1632, 918).width, 720);
        EXPECT_EQ(defaultWindowSize(text, scaling, 1632, 918).height, 540);
        EXPECT_EQ(defaultWindowSize(graphics, scaling, 1632, 918).width, 960);
        EXPECT_EQ(defaultWindowSize(graphics, scaling, 1632, 918).height, 720);
        EXPECT_EQ(defaultWindowSize(text, scaling, 3264, 1836).width, 2160);
        // On a desktop smaller than the picture the window still starts at scale 1.
        EXPECT_EQ(defaultWindowSize(text, scaling, 500, 300).width, 720);
        EXPECT_EQ(defaultWindowSize(text, scaling, 500, 300).height, 540);
    }
    EXPECT_EQ(defaultWindowSize(text, Scaling::integer, 1632, 918).width, 1440);
    EXPECT_EQ(defaultWindowSize(text, Scaling::integer, 1632, 918).height, 800);
}

// What linear filtering makes of a line one screen pixel thick at every place on the screen,
// once each pixel is repeated `multiple` times: the rows it lights fully and partly, at the
// worst place. Each target row takes the two prescaled rows nearest its middle, weighted.
struct StrokeRows {
    int fewestFull = 1 << 30, mostPartial = 0;
};

StrokeRows strokeRows(int screen_px, int target_px, int multiple) {
    StrokeRows worst;
    const double step = static_cast<double>(multiple) * screen_px / target_px;
    for (int line = 0; line < screen_px; ++line) {
        int full = 0, partial = 0;
        for (int row = 0; row < target_px; ++row) {
            const double at = (row + 0.5) * step - 0.5;
            const double below = std::floor(at), weight = at - below;
            auto lit = [&](double r) { return r >= line * multiple && r < (line + 1) * multiple ? 1.0 : 0.0; };
            const double value = lit(below) * (1 - weight) + lit(below + 1) * weight;
            if (value > 0.995)
                ++full;
            else if (value > 0.005)
                ++partial;
        }
        worst.fewestFull = std::min(worst.fewestFull, full);
        worst.mostPartial = std::max(worst.mostPartial, partial);
    }
    return worst;
}

TEST(PictureLayout, SharpScalingKeepsEveryThinLineWholeAtTextSizes) {
    for (int target : {540, 600, 660, 720, 900, 960, 1024, 1080, 1100}) {
        const int multiple = prescaleRows(400, target);
        SCOPED_TRACE(testing::Message() << "400 rows shown as " << target << ", repeated " << multiple << " times");
        EXPECT_GE(multiple * 400, 2 * target);
        const StrokeRows rows = strokeRows(400, target, multiple);
        EXPECT_GE(rows.fewestFull, 1);
        EXPECT_LE(rows.mostPartial, 1);
    }
    // A whole multiple is shown by repeats alone; across, pixels are only doubled.
    EXPECT_EQ(prescaleRows(400, 800), 2);
    EXPECT_EQ(prescaleColumns(720, 720), 1);
    EXPECT_EQ(prescaleColumns(320, 960), 3);
    EXPECT_EQ(prescaleColumns(720, 1280), 2);
    EXPECT_EQ(prescaleColumns(720, 600), 1);
    // The graphics screen's lines are several rows thick at any window size: always one whole row.
    for (int target : {480, 600, 720, 768, 1080})
        EXPECT_GE(strokeRows(200, target, prescaleRows(200, target)).fewestFull, 1);
}

}  // namespace
}  // namespace pc
