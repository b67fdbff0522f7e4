/*
 * Checks the 320 x 200 graphics screen by drawing on a new screen and reading pixels, palette
 * entries and the text cursor back. Drawing calls take pixel positions counted from 0, while text
 * goes into cells of 8 x 8 pixels counted from row 1, column 1.
 */
#include "platform/graphics_screen.hpp"

#include <gtest/gtest.h>

namespace {

// Counts over the whole screen, so a pixel drawn in the wrong place changes the result as well as
// a missing one.
int countColour(const pc::GraphicsScreen& s, std::uint8_t colour) {
    int n = 0;
    for (auto p : s.pixels()) n += p == colour;
    return n;
}

TEST(GraphicsScreen, StartsWithTheStandardPalette) {
    const struct {
        int index;
        pc::PaletteEntry rgb;
    } cases[] = {{0, {0, 0, 0}},      {1, {0, 0, 42}},    {6, {42, 21, 0}},   {9, {21, 21, 63}}, {15, {63, 63, 63}},
                 {16, {0, 0, 0}},     {31, {63, 63, 63}}, {32, {0, 0, 63}},   {40, {63, 0, 0}},  {44, {63, 63, 0}},
                 {48, {0, 63, 0}},    {55, {0, 16, 63}},  {56, {31, 31, 63}}, {104, {0, 0, 28}}, {176, {0, 0, 16}},
                 {247, {11, 12, 16}}, {248, {0, 0, 0}},   {255, {0, 0, 0}}};
    pc::GraphicsScreen s;
    for (const auto& c : cases) EXPECT_EQ(s.palette(c.index), c.rgb) << "entry " << c.index;
}

TEST(GraphicsScreen, PaletteComponentsKeepTheirLowSixBits) {
    pc::GraphicsScreen s;
    s.setPalette(200, 82, 63, 95);  // 82 = 64 + 18, 95 = 64 + 31
    EXPECT_EQ(s.palette(200), (pc::PaletteEntry{18, 63, 31}));
    s.resetPalette();
    // The reset brings back the standard entry, not the value set above.
    EXPECT_EQ(s.palette(200), pc::GraphicsScreen::defaultPalette()[200]);
}

TEST(GraphicsScreen, DrawingIsClippedToTheScreen) {
    pc::GraphicsScreen s;
    s.plot(-1, 0, 5);
    // 320 and 200 are the first positions past the right and bottom edges.
    s.plot(320, 10, 5);
    s.plot(0, 200, 5);
    EXPECT_EQ(countColour(s, 5), 0);
    s.fillBox(-10, -10, 1, 1, 7);  // only the 2 x 2 corner is on screen
    EXPECT_EQ(countColour(s, 7), 4);
    s.line(310, 100, 330, 100, 8);  // x 310..319 visible
    EXPECT_EQ(countColour(s, 8), 10);
}

TEST(GraphicsScreen, LinesIncludeBothEndPointsInAnyDirection) {
    // A line has one pixel for each step along its longer side, plus one: x 10 to 20 gives 11 and
    // y 5 to 9 gives 5. Equal end points give a single pixel.
    const struct {
        int x1, y1, x2, y2, pixels;
    } cases[] = {{10, 10, 20, 10, 11}, {20, 10, 10, 10, 11}, {5, 5, 5, 9, 5},
                 {0, 0, 9, 9, 10},     {9, 0, 0, 9, 10},     {3, 3, 3, 3, 1}};
    for (const auto& c : cases) {
        pc::GraphicsScreen s;
        s.line(c.x1, c.y1, c.x2, c.y2, 4);
        EXPECT_EQ(s.pixelAt(c.x1, c.y1), 4);
        EXPECT_EQ(s.pixelAt(c.x2, c.y2), 4);
        EXPECT_EQ(countColour(s, 4), c.pixels);
    }
}

TEST(GraphicsScreen, FilledBoxesTakeCornersInEitherOrder) {
    pc::GraphicsScreen s;
    s.fillBox(19, 57, 4, 46, 6);
    // Both corners belong to the box: x 4 to 19 is 16 pixels and y 46 to 57 is 12.
    EXPECT_EQ(countColour(s, 6), 16 * 12);
    EXPECT_EQ(s.pixelAt(4, 46), 6);
    EXPECT_EQ(s.pixelAt(19, 57), 6);
    EXPECT_EQ(s.pixelAt(20, 57), 0);
}

TEST(GraphicsScreen, CellTextPaintsTheWholeCellGlyphInTheTextColourRestInColour0) {
    pc::GraphicsScreen s;
    // Clearing to 9 first tells the cell's painted background, colour 0, from pixels the text
    // never touched.
    s.clear(9);
    s.setTextColour(15);
    s.locate(2, 36);
    s.write("A");
    // Cell row 2, column 36 covers x 280-287, y 8-15; "A" row 0 is 30h: pixels 2 and 3 set.
    EXPECT_EQ(s.pixelAt(280, 8), 0);
    EXPECT_EQ(s.pixelAt(282, 8), 15);
    EXPECT_EQ(s.pixelAt(283, 8), 15);
    EXPECT_EQ(s.pixelAt(287, 15), 0);
    EXPECT_EQ(s.pixelAt(288, 8), 9) << "the next cell is untouched";
    EXPECT_EQ(s.pixelAt(279, 8), 9);
    EXPECT_EQ(s.cursorColumn(), 37);
}

TEST(GraphicsScreen, CellTextWrapsAfterColumn40) {
    pc::GraphicsScreen s;
    s.locate(1, 40);
    // "A" fills column 40 and "B" goes on at row 2, column 1, whose pixels start at x 0, y 8.
    s.write("AB");
    EXPECT_EQ(s.cursorRow(), 2);
    EXPECT_EQ(s.pixelAt(2, 8), 15) << "B's first row at the start of row 2";
}

TEST(GraphicsScreen, ClearFillsWithColourAndHomesTheTextCursor) {
    pc::GraphicsScreen s;
    s.locate(10, 10);
    s.clear(3);
    EXPECT_EQ(countColour(s, 3), 64000);
    EXPECT_EQ(s.cursorRow(), 1);
}

}  // namespace
