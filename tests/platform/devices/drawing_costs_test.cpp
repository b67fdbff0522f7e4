// What each drawing call of the graphics screen charges through its drawing hook: the cost
// table's part per call and part per pixel, once a call, for what the call touches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/drawing_costs.hpp"
#include "platform/graphics_screen.hpp"

namespace {

using pc::DrawingOperation;
using pc::drawingTime_us;

TEST(DrawingCosts, EachCallChargesOnceForWhatItTouches) {
    // The counts show what is charged. A line pays for its clipped points too, x -2 to 8 being 11.
    // A box pays only for the part on screen, so -10 to 1 both ways leaves 2 x 2 = 4. A box wholly
    // outside still pays the part per call, with 0 pixels, and an empty write does not reach the
    // hook at all.
    const struct {
        const char* call;
        std::function<void(pc::GraphicsScreen&)> draw;
        std::vector<double> charged_us;
    } cases[] = {
        {"a plot", [](auto& s) { s.plot(5, 5, 1); }, {drawingTime_us(DrawingOperation::pixelPlot, 1)}},
        {"a plot off the screen", [](auto& s) { s.plot(-1, 5, 1); }, {drawingTime_us(DrawingOperation::pixelPlot, 1)}},
        {"a line of 11 points, 2 off the screen",
         [](auto& s) { s.line(-2, 0, 8, 0, 1); },
         {drawingTime_us(DrawingOperation::line, 11)}},
        {"a diagonal of 4 points", [](auto& s) { s.line(0, 0, 3, 3, 1); }, {drawingTime_us(DrawingOperation::line, 4)}},
        {"a box clipped to 2 x 2",
         [](auto& s) { s.fillBox(-10, -10, 1, 1, 1); },
         {drawingTime_us(DrawingOperation::filledBox, 4)}},
        {"a box wholly off the screen",
         [](auto& s) { s.fillBox(400, 0, 500, 10, 1); },
         {drawingTime_us(DrawingOperation::filledBox, 0)}},
        {"a palette entry",
         [](auto& s) { s.setPalette(100, 1, 2, 3); },
         {drawingTime_us(DrawingOperation::paletteWrite, 0)}},
        {"a write of 3 cells", [](auto& s) { s.write("abc"); }, {drawingTime_us(DrawingOperation::cellText, 3 * 64)}},
        {"an empty write", [](auto& s) { s.write(""); }, {}},
        {"one cell", [](auto& s) { s.writeCell(1, 1, 'x'); }, {drawingTime_us(DrawingOperation::cellText, 64)}},
        {"a clear", [](auto& s) { s.clear(3); }, {drawingTime_us(DrawingOperation::clear, 64000)}},
        {"a character's bit tests",
         [](auto& s) { s.chargeBitTests(64); },
         {drawingTime_us(DrawingOperation::bitTest, 64)}},
    };
    for (const auto& c : cases) {
        // A new screen for each case keeps the cursor and the palette of one call from changing
        // what the next one touches.
        pc::GraphicsScreen screen;
        std::vector<double> charged;
        screen.setDrawingHook([&](double time_us) { charged.push_back(time_us); });
        c.draw(screen);
        // The doubles are compared exactly, so one call has to give one charge equal to the
        // table's value, not several parts that add up to it.
        EXPECT_EQ(charged, c.charged_us) << c.call;
    }
}

TEST(DrawingCosts, AWriteThatScrollsAlsoChargesTheScroll) {
    pc::GraphicsScreen screen;
    std::vector<double> charged;
    screen.setDrawingHook([&](double time_us) { charged.push_back(time_us); });
    // This is the last cell of the 25 x 40 grid: "a" fills it and "b" needs a new row, which
    // scrolls the screen.
    screen.locate(25, 40);
    screen.write("ab");
    // The scroll is charged first, as a clear of all 320 x 200 = 64000 pixels, then the two cells
    // of 64 pixels as one write.
    const std::vector<double> expected = {drawingTime_us(DrawingOperation::clear, 64000),
                                          drawingTime_us(DrawingOperation::cellText, 2 * 64)};
    EXPECT_EQ(charged, expected);
}

TEST(DrawingCosts, TheHookSeesTheCallsDrawingDone) {
    pc::GraphicsScreen screen;
    // No pixel can hold -1, so a hook that is not called fails the check as well as one called
    // before the pixel is drawn.
    int seen = -1;
    screen.setDrawingHook([&](double) { seen = screen.pixelAt(7, 9); });
    screen.plot(7, 9, 12);
    EXPECT_EQ(seen, 12);
}

TEST(DrawingCosts, AScreenWithoutAHookDrawsForFree) {
    pc::GraphicsScreen screen;
    screen.fillBox(0, 0, 319, 199, 4);  // nothing to call: no hook, no failure
    EXPECT_EQ(screen.pixelAt(100, 100), 4);
}

}  // namespace
