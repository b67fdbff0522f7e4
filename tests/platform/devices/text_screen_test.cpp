#include "platform/text_screen.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextScreen, WritesInTheCurrentColoursAtTheCursor) {
    pc::TextScreen s;
    s.setColour(14, 7);
    s.locate(4, 11);
    s.write("Oil");
    EXPECT_EQ(s.cellAt(4, 11), (pc::TextCell{'O', 0x7E}));
    EXPECT_EQ(s.cellAt(4, 13), (pc::TextCell{'l', 0x7E}));
    EXPECT_EQ(s.cursorRow(), 4);
    EXPECT_EQ(s.cursorColumn(), 14);
    s.setColour(2);  // foreground only: the background stays
    s.write("!");
    EXPECT_EQ(s.cellAt(4, 14).attr, 0x72);
}

TEST(TextScreen, TextPastColumn80ContinuesOnTheNextRowAndALineBreakThereAddsNoEmptyLine) {
    pc::TextScreen s;
    s.locate(18, 1);
    s.writeLine(std::string(80, 'x'));
    s.write("y");
    EXPECT_EQ(s.charAt(19, 1), 'y') << "a line break right after column 80 must not skip a row";

    s.locate(1, 1);
    s.write(std::string(85, 'q'));
    EXPECT_EQ(s.charAt(2, 5), 'q');
    EXPECT_EQ(s.charAt(2, 6), ' ');
    EXPECT_EQ(s.cursorRow(), 2);
    EXPECT_EQ(s.cursorColumn(), 6);
}

TEST(TextScreen, ALineBreakOnRow24Or25ScrollsRows1To24AndRow25StaysAboveItNothingScrolls) {
    for (int startRow : {1, 23, 24, 25}) {
        SCOPED_TRACE("a line break on row " + std::to_string(startRow));
        pc::TextScreen s;
        for (int r = 1; r <= 25; ++r) {
            s.locate(r, 1);
            s.write(std::string(1, static_cast<char>('A' + r - 1)));
        }
        s.locate(startRow, 3);
        s.lineBreak();
        const bool scrolls = startRow >= 24;
        EXPECT_EQ(s.charAt(1, 1), scrolls ? 'B' : 'A') << "row 2 moves up to row 1 only in a scroll";
        EXPECT_EQ(s.charAt(23, 1), scrolls ? 'X' : 'W');
        EXPECT_EQ(s.charAt(24, 1), scrolls ? ' ' : 'X') << "the scrolled-in row is blank";
        EXPECT_EQ(s.charAt(25, 1), 'Y') << "row 25 never scrolls";
        EXPECT_EQ(s.cursorRow(), scrolls ? 24 : startRow + 1);
        EXPECT_EQ(s.cursorColumn(), 1);
    }
}

TEST(TextScreen, ClearBlanksRows1To24InTheCurrentColoursAndHomesTheCursor) {
    pc::TextScreen s;
    s.locate(25, 1);
    s.write("status");
    s.setColour(0, 7);
    s.locate(10, 10);
    s.clear();
    EXPECT_EQ(s.cellAt(1, 1), (pc::TextCell{' ', 0x70}));
    EXPECT_EQ(s.cellAt(24, 80), (pc::TextCell{' ', 0x70}));
    EXPECT_EQ(s.charAt(25, 1), 's');
    EXPECT_EQ(s.cursorRow(), 1);
    EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(TextScreen, ANulCellReadsBackAsABlank) {
    pc::TextScreen s;
    s.setCell(3, 3, {0, 0x07});
    EXPECT_EQ(s.charAt(3, 3), 32);
    EXPECT_EQ(s.cellAt(3, 3).ch, 0);
}

TEST(TextScreen, ControlCodesAreWrittenAsCharacters) {
    pc::TextScreen s;
    s.locate(5, 5);
    s.write(std::string("\x07\x0d", 2));
    EXPECT_EQ(s.charAt(5, 5), 7);
    EXPECT_EQ(s.charAt(5, 6), 13);
}

}  // namespace
