// The text screen as escape sequences: what changed, in the PC colours, as Unicode.
#include "terminal/private/screen_painter.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page_437.hpp"

namespace {

using pc::ColourDepth;
using pc::ScreenPainter;
using pc::TextScreen;

// The reset comes before the erase because many terminals fill an erased screen with the current
// background colour. The tests below take this prefix as the sign of a whole repaint.
constexpr char clearAll[] = "\x1b[0m\x1b[2J";

// Both colours go in one sequence, each given as "red;green;blue" in decimal.
std::string trueColour(const char* fg, const char* bg) { return std::string("\x1b[38;2;") + fg + ";48;2;" + bg + "m"; }

// A painter that has already shown `screen` once.
ScreenPainter painterShowing(const TextScreen& screen, ColourDepth depth = ColourDepth::trueColour) {
    ScreenPainter painter(depth);
    // The output is dropped on purpose: the call is made for what the painter remembers, so that
    // the caller's next paint holds only the differences.
    painter.paint(screen);
    return painter;
}

TEST(ScreenPainter, FirstPaintClearsAndDrawsEveryCell) {
    TextScreen screen;
    screen.setColour(0, 7);
    screen.clear();
    ScreenPainter painter(ColourDepth::trueColour);
    const std::string out = painter.paint(screen);
    // rfind with position 0 can match only at the very start, so this means "begins with".
    ASSERT_EQ(out.rfind(clearAll, 0), 0u);
    // One colour change for a screen of one colour, one position per row, 2000 blanks.
    const std::string blackOnGrey = trueColour("0;0;0", "170;170;170");
    std::string expected = clearAll;
    for (int row = 1; row <= 25; ++row) {
        // Colour carries over from row to row, so it is written only where it changes, at rows 1
        // and 25. The position is written for every row, so nothing rests on how a terminal wraps
        // after column 80.
        const std::string rowColour = row == 25 ? trueColour("170;170;170", "0;0;0") : "";
        expected += "\x1b[" + std::to_string(row) + ";1H";
        if (row == 1) expected += blackOnGrey;
        expected += rowColour + std::string(80, ' ');
    }
    // Row 25 is not cleared: it keeps the light grey on black of a fresh screen.
    EXPECT_EQ(out, expected);
}

TEST(ScreenPainter, UnchangedScreenPaintsNothing) {
    TextScreen screen;
    screen.writeLine("Hello");
    ScreenPainter painter = painterShowing(screen);
    EXPECT_EQ(painter.paint(screen), "");
}

// `change` is a plain function pointer, so the table's lambdas can't capture anything. `expected`
// is the whole output: one needless position or colour fails the case.
struct ChangeCase {
    const char* name;
    void (*change)(TextScreen&);
    std::string expected;
};

// A cell's attribute holds the foreground in its low four bits and the background in the three
// bits above, with blink on top. 0x40 is black on red (4). 0xF0 is blink plus background 7, so it
// must paint as 170;170;170 and not as bright white.
const ChangeCase changeCases[] = {
    {"one cell: its position, its colours, its character",
     [](TextScreen& s) {
         s.locate(5, 10);
         s.setColour(14, 1);
         s.write("X");
     },
     "\x1b[5;10H" + trueColour("255;255;85", "0;0;170") + "X"},
    {"neighbours in one colour: one position, one colour",
     [](TextScreen& s) {
         s.locate(2, 1);
         s.setColour(2, 7);
         s.write("ok");
     },
     "\x1b[2;1H" + trueColour("0;170;0", "170;170;170") + "ok"},
    {"neighbours in two colours: one position, two colours",
     [](TextScreen& s) {
         s.locate(3, 3);
         s.setColour(4);
         s.write("a");
         s.setColour(9);
         s.write("b");
     },
     "\x1b[3;3H" + trueColour("170;0;0", "0;0;0") + "a" + trueColour("85;85;255", "0;0;0") + "b"},
    {"cells apart: a position each, the colour once",
     [](TextScreen& s) {
         s.setColour(15);
         s.locate(1, 1);
         s.write("p");
         s.locate(1, 80);
         s.write("q");
         s.locate(25, 80);
         s.write("r");
     },
     "\x1b[1;1H" + trueColour("255;255;255", "0;0;0") + "p\x1b[1;80Hq\x1b[25;80Hr"},
    {"a colour change alone is a change",
     [](TextScreen& s) {
         s.setCell(4, 4, {' ', 0x40});
     },
     "\x1b[4;4H" + trueColour("0;0;0", "170;0;0") + " "},
    {"the blink bit does not change the background",
     [](TextScreen& s) {
         s.setCell(4, 4, {'z', 0xF0});
     },
     "\x1b[4;4H" + trueColour("0;0;0", "170;170;170") + "z"},
};

TEST(ScreenPainter, RedrawsOnlyChangedCells) {
    for (const ChangeCase& c : changeCases) {
        TextScreen screen;
        ScreenPainter painter = painterShowing(screen);
        c.change(screen);
        EXPECT_EQ(painter.paint(screen), c.expected) << c.name;
        // The second paint shows that the first one recorded what it drew; otherwise the same cell
        // would be sent again each time.
        EXPECT_EQ(painter.paint(screen), "") << c.name << ", painted twice";
    }
}

// The painter compares cells with what it last drew and doesn't count writes. The blank has to go
// back in the same colour, because a colour change alone is a change.
TEST(ScreenPainter, ChangeBackToWhatWasShownIsNoChange) {
    TextScreen screen;
    ScreenPainter painter = painterShowing(screen);
    screen.locate(1, 1);
    screen.write("x");
    screen.locate(1, 1);
    screen.write(" ");
    EXPECT_EQ(painter.paint(screen), "");
}

TEST(ScreenPainter, ForgetMakesTheNextPaintWhole) {
    TextScreen screen;
    ScreenPainter painter = painterShowing(screen);
    // The screen itself is unchanged, so without forget() the next paint would be empty.
    painter.forget();
    const std::string out = painter.paint(screen);
    EXPECT_EQ(out.rfind(clearAll, 0), 0u);
    EXPECT_NE(out.find("\x1b[25;1H"), std::string::npos);
}

TEST(ScreenPainter, Palette256UsesTheNearestCubeOrGreyEntries) {
    // Worked out by hand from the table's cube levels 0, 95, 135, 175, 215, 255 and its
    // greys 8, 18, ..., 238: 0xAA is nearest 175, 0x55 nearest 95; light and dark grey are
    // nearer the grey ramp (168 and 88) than the cube.
    const int expected[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    // A cube entry is 16 + 36 r + 6 g + b, with each level from 0 to 5. Colour 14 (255, 255, 85)
    // has levels 5, 5, 1: 16 + 180 + 30 + 1 = 227. Greys start at 232 for 8 and go up by 10, so
    // 168 is entry 248.
    for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(pc::palette256Of(colour), expected[colour]) << colour;

    TextScreen screen;
    ScreenPainter painter = painterShowing(screen, ColourDepth::palette256);
    screen.locate(5, 10);
    screen.setColour(14, 1);
    screen.write("X");
    // The same change as the first true colour case, with table entries in place of the red, green
    // and blue values.
    EXPECT_EQ(painter.paint(screen), "\x1b[5;10H\x1b[38;5;227;48;5;19mX");
}

TEST(ScreenPainter, ColourDepthFollowsColorterm) {
    EXPECT_EQ(pc::colourDepthFor("truecolor"), ColourDepth::trueColour);
    EXPECT_EQ(pc::colourDepthFor("24bit"), ColourDepth::trueColour);
    for (const char* other : {"", "256", "yes", "TRUECOLOR "})
        EXPECT_EQ(pc::colourDepthFor(other), ColourDepth::palette256) << other;
    // Null is what getenv gives for a variable that isn't set, so it must be accepted and lead to
    // the 256 colours.
    EXPECT_EQ(pc::colourDepthFor(nullptr), ColourDepth::palette256);
}

TEST(ScreenPainter, CodePage437ShowsAsUnicode) {
    // A button frame of box-drawing characters, and the PC's own symbols below 32.
    TextScreen screen;
    ScreenPainter painter = painterShowing(screen);
    screen.locate(1, 1);
    screen.write("\xDA\xC4\xB7\xB3\xBA\xD4\xCD\xBC\xC9\xB8\xD3\xD9\x01\x0E\xFE");
    const std::string out = painter.paint(screen);
    // The symbols can be searched for as one run because they are neighbours in one colour, with
    // no escape sequence between them. 0x01 and 0x0E must come out as pictures: sent raw, a
    // terminal would take them as control codes.
    EXPECT_NE(out.find("┌─╖│║╘═╝╔╕╙┘☺♫■"), std::string::npos) << out;
}

TEST(ScreenPainter, Character64IsAnArrowOnceTheProgramGaveItThePointerShape) {
    TextScreen screen;
    screen.locate(1, 1);
    screen.write("@");
    ScreenPainter painter(ColourDepth::trueColour);
    std::string out = painter.paint(screen);
    EXPECT_NE(out.find('@'), std::string::npos);
    EXPECT_EQ(out.find("↖"), std::string::npos);

    // No cell changes here, only the glyph, so comparing cells alone would find nothing to paint
    // and leave the old '@' standing.
    screen.loadGlyph64({128, 192, 192, 224, 240, 240, 248, 252, 252, 254, 255, 252, 216, 24, 12, 12});
    out = painter.paint(screen);
    // Every 64 on the screen changes its look, so the picture is drawn afresh.
    EXPECT_EQ(out.rfind(clearAll, 0), 0u);
    EXPECT_NE(out.find("↖"), std::string::npos);
    EXPECT_EQ(out.find('@'), std::string::npos);
}

TEST(ScreenPainter, SizeRequestIsCentredAndTheNextPaintWhole) {
    TextScreen screen;
    ScreenPainter painter = painterShowing(screen);
    const std::string out = painter.sizeRequest(60, 20);
    const std::string line1 = "Please make this terminal at least 80 x 25";
    const std::string line2 = "(it is 60 x 20)";
    // The lines have 42 and 15 characters, so in 60 columns they start at 18 / 2 + 1 = 10 and 45 /
    // 2 + 1 = 23. int() keeps the subtraction signed.
    EXPECT_EQ(out, std::string(clearAll) + "\x1b[10;" + std::to_string((60 - int(line1.size())) / 2 + 1) + "H" + line1 +
                       "\x1b[11;" + std::to_string((60 - int(line2.size())) / 2 + 1) + "H" + line2);
    // The request has overwritten the picture, so the painter may no longer rely on what it
    // remembers having drawn.
    EXPECT_EQ(painter.paint(screen).rfind(clearAll, 0), 0u);
}

// With 10 columns the centring sum would be negative, so the column is held at 1 and the text cut
// to its first 10 characters. The second check makes sure that the eleventh is not sent.
TEST(ScreenPainter, SizeRequestFitsATinyTerminal) {
    ScreenPainter painter(ColourDepth::trueColour);
    const std::string out = painter.sizeRequest(10, 1);
    EXPECT_NE(out.find("\x1b[1;1HPlease mak"), std::string::npos) << out;
    EXPECT_EQ(out.find("Please make"), std::string::npos);
}

}  // namespace
