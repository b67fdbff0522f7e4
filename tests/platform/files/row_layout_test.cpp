// A text laid out in the rows of its place: the break between words, the rows it needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/row_layout.hpp"

namespace {

TEST(RowLayout, AWordThatWouldCrossTheRowsEndStartsTheNextRow) {
    struct Case {
        std::string text;
        std::vector<pc::FieldRow> rows;
        std::string laidOut;
        int rows_needed;
    };
    const std::vector<Case> cases{
        // Rows of 10: "three" would take columns 9 to 13.
        {"one two three", {{10, 10}, {10, 10}}, "one two   three", 2},
        // Already breaking between words: as it is, and the blank that starts row 2 left out.
        {"one two   three", {{10, 10}, {10, 10}}, "one two   three", 2},
        // A word may not end on a row's last cell when the line goes on: the blank after it
        // would start the next row.
        {"one two th three", {{10, 10}, {10, 10}}, "one two   th three", 2},
        {"one two th", {{10, 10}}, "one two th", 1},
        // Room for 9 of a row's 10 cells: a word may not end on the 10th.
        {"12345678 ab", {{9, 10}, {9, 10}}, "12345678  ab", 2},
        {"123456789 ab", {{9, 10}, {9, 10}}, "123456789 ab", 2},
        // A line break starts the next row; an empty line is a row of its own.
        {"a\nb", {{5, 5}, {5, 5}}, "a    b", 2},
        {"a\n\nb", {{5, 5}}, "a         b", 3},
        {"a\n  b", {{5, 5}}, "a      b", 2},
        // A word longer than a row breaks where the room ends.
        {"abcdefgh", {{5, 5}}, "abcdefgh", 2},
        {"abcdefgh", {{4, 5}}, "abcd efgh", 2},
        // The rows' own shapes: the last goes on.
        {"aaa bbb ccc", {{4, 4}, {3, 5}}, "aaa bbb  ccc", 3},
        {"", {{5, 5}}, "", 0},
        {"  indented", {{20, 20}}, "  indented", 1},
    };
    for (const Case& c : cases) {
        const pc::LaidOutText laid = pc::layOutInRows(c.text, c.rows);
        EXPECT_EQ(laid.text, c.laidOut) << '"' << c.text << '"';
        EXPECT_EQ(laid.rows, c.rows_needed) << '"' << c.text << '"';
    }
}

TEST(RowLayout, LinesComeSeparateWithoutTheirTrailingBlanks) {
    EXPECT_EQ(pc::layOutInLines("How many months of the year have 28 days?", 20),
              (std::vector<std::string>{"How many months of", "the year have 28", "days?"}));
    EXPECT_EQ(pc::layOutInLines("one\n\ntwo\n", 10), (std::vector<std::string>{"one", "", "two"}));
    // A word may fill a line to its last character.
    EXPECT_EQ(pc::layOutInLines("abcd efgh ij", 9), (std::vector<std::string>{"abcd efgh", "ij"}));
    EXPECT_EQ(pc::layOutInLines("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
}

}  // namespace
