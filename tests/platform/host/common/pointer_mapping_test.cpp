// Between window points and the mouse driver's 640 x 200 grid, both ways.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/pointer_mapping.hpp"

namespace pc {
namespace {

// With these default limits the results below reach the whole grid: up to 632, 192 in text mode
// and 638, 199 in graphics.
constexpr PointerLimits fullLimits{};

struct PointCase {
    const char* name;
    double x_px, y_px;
    // In the same pixels as the point, bars included, so the picture's own corner is taken off
    // before cells are counted.
    PixelRect picture;
    bool textMode;
    // Least x, most x, least y, most y, in driver units: {100, 500, 20, 150} turns the bottom left
    // corner into 100, 150.
    PointerLimits limits;
    PointerUnits expected;
};

TEST(PointerMapping, MapsPointsToDriverUnits) {
    const PixelRect text1x{0, 0, 720, 540};  // 9 x 21.6 pixels a cell
    const PixelRect textBars{40, 30, 720, 540};
    const PixelRect graphics3x{0, 0, 960, 720};  // 3 x 3.6 pixels a screen pixel
    // A point is rounded down to its cell or pixel, then scaled to units: 22 across is in the
    // third 9-pixel column, so 2 * 8 = 16. Limits apply after that. In text mode they narrow to
    // whole cells, a least of 5 going up to 8 and a most of 99 down to 96.
    const std::vector<PointCase> cases = {
        {"text top left", 0, 0, text1x, true, fullLimits, {0, 0}},
        {"text, second column", 9, 0, text1x, true, fullLimits, {8, 0}},
        {"text, end of the first column", 8.99, 21.5, text1x, true, fullLimits, {0, 0}},
        {"text, second row", 0, 21.6, text1x, true, fullLimits, {0, 8}},
        {"text bottom right", 719.9, 539.9, text1x, true, fullLimits, {632, 192}},
        {"text, button 'next' at column 3 row 21", 9 * 2 + 4, 21.6 * 20 + 10, text1x, true, fullLimits, {16, 160}},
        {"text over the left and top bars", 10, 10, textBars, true, fullLimits, {0, 0}},
        {"text beyond the right and bottom bars", 790, 590, textBars, true, fullLimits, {632, 192}},
        {"outside the window altogether", -50, 5000, textBars, true, fullLimits, {0, 192}},
        {"graphics: two units a pixel across", 3, 0, graphics3x, false, fullLimits, {2, 0}},
        {"graphics: one unit a pixel down", 0, 3.6, graphics3x, false, fullLimits, {0, 1}},
        {"graphics bottom right", 959.9, 719.9, graphics3x, false, fullLimits, {638, 199}},
        {"graphics, limits of the driver", 0, 719, graphics3x, false, {100, 500, 20, 150}, {100, 150}},
        {"graphics, odd least limit kept", 0, 0, graphics3x, false, {101, 500, 21, 150}, {101, 21}},
        {"text, limits on whole cells", 719, 0, text1x, true, {16, 600, 24, 100}, {600, 24}},
        {"text, limits between cells: the cell inside them", 0, 539, text1x, true, {5, 601, 0, 99}, {8, 96}},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(unitsAtPoint(c.x_px, c.y_px, c.picture, c.textMode, c.limits), c.expected) << c.name;
}

TEST(PointerMapping, TextModeReportsWholeCellsEverywhere) {
    // Off the corner and with cells 12.5 x 30 pixels, so cell edges fall between whole pixels; the
    // loops also run over the bars on all four sides.
    const PixelRect picture{13, 7, 1000, 750};
    for (double x = 0; x < 1030; x += 3.3) {
        for (double y = 0; y < 770; y += 2.9) {
            const PointerUnits u = unitsAtPoint(x, y, picture, true, fullLimits);
            ASSERT_EQ(u.x % 8, 0) << x << ", " << y;
            ASSERT_EQ(u.y % 8, 0) << x << ", " << y;
            // The last cell starts at 79 * 8 = 632 and 24 * 8 = 192.
            ASSERT_TRUE(u.x >= 0 && u.x <= 632 && u.y >= 0 && u.y <= 192);
        }
    }
}

// Moving the host pointer where the driver moved its own, then reading the pointer back,
// must give the driver's position again, or the pointer would creep on every move.
TEST(PointerMapping, DriverMovesComeBackUnchanged) {
    struct Layout {
        PixelRect picture;
        // Drawable pixels to one window point, 2.0 on a HiDPI screen; the picture is in drawable
        // pixels.
        double drawablePerPoint;
    };
    const std::vector<Layout> layouts = {
        {{0, 0, 720, 540}, 1.0},   {{40, 30, 720, 540}, 1.0}, {{0, 0, 400, 300}, 1.0},     {{0, 0, 400, 300}, 2.0},
        {{0, 0, 1440, 1080}, 2.0}, {{7, 0, 1193, 895}, 1.0},  {{320, 60, 1280, 960}, 1.0}, {{0, 0, 1920, 1440}, 2.0},
    };
    for (const Layout& layout : layouts) {
        for (bool textMode : {true, false}) {
            // Only positions the mode can report are tried: an odd x in graphics would come back
            // even.
            const int xStep = textMode ? 8 : 2, yStep = textMode ? 8 : 1;
            // A picture whose pixels are a window point or less across cannot hold every
            // position the driver can name.
            const double pixelWidth_points = layout.picture.width_px / layout.drawablePerPoint / (textMode ? 80 : 320);
            const double pixelHeight_points =
                layout.picture.height_px / layout.drawablePerPoint / (textMode ? 25 : 200);
            // Skips this mode alone: 400 x 300 at 2.0 leaves 200 / 320 = 0.625 points a graphics
            // pixel, but 2.5 a text column, so text is still tried.
            if (pixelWidth_points <= 1 || pixelHeight_points <= 1) continue;
            for (int x = 0; x < 640; x += xStep) {
                for (int y = 0; y < 200; y += yStep) {
                    // Rounding shifts this point by up to half a window point, so it has to lie
                    // far enough inside its cell or pixel not to land in the neighbour.
                    const DrawablePoint p = pointOfUnits({x, y}, layout.picture, textMode);
                    // The host warps to the nearest whole window point and reads whole points back.
                    const double wx = std::round(p.x_px / layout.drawablePerPoint);
                    const double wy = std::round(p.y_px / layout.drawablePerPoint);
                    // Back to drawable pixels, which the picture is measured in; full limits keep
                    // clamping out of the comparison.
                    const PointerUnits back = unitsAtPoint(wx * layout.drawablePerPoint, wy * layout.drawablePerPoint,
                                                           layout.picture, textMode, fullLimits);
                    ASSERT_EQ(back, (PointerUnits{x, y})) << "picture " << layout.picture.width_px << " at "
                                                          << layout.picture.x_px << ", text " << textMode;
                }
            }
        }
    }
}

}  // namespace
}  // namespace pc
