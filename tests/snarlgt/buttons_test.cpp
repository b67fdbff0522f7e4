/*
 * Checks the button table's drawn boxes against their label cells, then the areas where a click
 * counts. Boxes are in screen pixels, while hit areas are in pointer units, with two to a pixel
 * across and one down. The helper hitAt combines the areas as a page would, depending on whether
 * it is waiting for an answer or for "next".
 */
#include "buttons.hpp"

#include <gtest/gtest.h>

namespace snarlgate {
namespace {

// Cells are 8 pixels square, with rows and columns counted from 1. A four-letter label at column 2
// fills pixels 8 to 39, so its box runs from 8 * 1 - 4 = 4 to 8 * 5 + 3 = 43.
TEST(ButtonBoxes, SurroundTheirLabelCellsByFourPixelsAcrossAndTwoUpAndDown) {
    for (const ButtonBox& box : buttonTable) {
        if (box.label == "EXIT") continue;  // its box is drawn to a size of its own
        const int cells = static_cast<int>(box.label.size());
        EXPECT_EQ(box.x1_px, 8 * (box.column - 1) - 4) << box.label;
        EXPECT_EQ(box.x2_px, 8 * (box.column - 1 + cells) + 3) << box.label;
        EXPECT_EQ(box.y1_px, 8 * (box.row - 1) - 2) << box.label;
        EXPECT_EQ(box.y2_px, 8 * box.row + 1) << box.label;
    }
    EXPECT_EQ(buttonExit.row, 2);
    EXPECT_EQ(buttonExit.column, 36);
    // The lowered "next" moves its label by rows and its box by pixels, and the two must agree:
    // row 23 puts the box top at 8 * 22 - 2 = 174.
    EXPECT_EQ(buttonNext.row + nextCellRows, 23);
    EXPECT_EQ(buttonNext.y1_px + loweredNextOffset_px, 174);
}

enum class Hit { none, a, b, c, next, exit };

// What a left click at (x, y) hits among the live areas of a page.
Hit hitAt(int x, int y, const HitArea& next, bool answerWait) {
    // Letters and "next" are never live together, while "EXIT" is tested in both states. The
    // letters array is indexed in step with answerAreas, so both must keep the order a, b, c.
    if (answerWait) {
        const Hit letters[] = {Hit::a, Hit::b, Hit::c};
        for (std::size_t i = 0; i < answerAreas.size(); ++i)
            if (inside(answerAreas[i], x, y)) return letters[i];
    } else if (inside(next, x, y)) {
        return Hit::next;
    }
    return inside(exitArea, x, y) ? Hit::exit : Hit::none;
}

// The cases sit on both sides of each edge: x = 5 and 47 hit "a" while 4 and 48 miss, so the
// bounds themselves lie outside. Lowering "next" moves its live rows from 119-128 to 175-184.
TEST(HitAreas, BoundsAreExclusiveInPointerUnits) {
    const HitArea questionNext = nextArea(0, NextWidth::full);
    const HitArea loweredNext = nextArea(loweredNextOffset_px, NextWidth::full);
    const struct {
        int x, y;
        bool answerWait;
        const HitArea* next;
        Hit want;
    } cases[] = {
        {5, 47, true, &questionNext, Hit::a},        {47, 56, true, &questionNext, Hit::a},
        {4, 50, true, &questionNext, Hit::none},     {48, 50, true, &questionNext, Hit::none},
        {20, 46, true, &questionNext, Hit::none},    {20, 57, true, &questionNext, Hit::none},
        {20, 71, true, &questionNext, Hit::b},       {20, 81, true, &questionNext, Hit::none},
        {20, 95, true, &questionNext, Hit::c},       {20, 104, true, &questionNext, Hit::c},
        {20, 105, true, &questionNext, Hit::none},   {40, 123, true, &questionNext, Hit::none},  // "next" is not live
        {5, 119, false, &questionNext, Hit::next},   {111, 128, false, &questionNext, Hit::next},
        {112, 123, false, &questionNext, Hit::none}, {4, 123, false, &questionNext, Hit::none},
        {40, 118, false, &questionNext, Hit::none},  {40, 129, false, &questionNext, Hit::none},
        {20, 51, false, &questionNext, Hit::none},  // letters are not live after judging
        {40, 175, false, &loweredNext, Hit::next},   {40, 184, false, &loweredNext, Hit::next},
        {40, 174, false, &loweredNext, Hit::none},   {40, 185, false, &loweredNext, Hit::none},
        {40, 123, false, &loweredNext, Hit::none},   {551, 5, false, &questionNext, Hit::exit},
        {630, 18, false, &questionNext, Hit::exit},  {550, 10, false, &questionNext, Hit::none},
        {600, 4, false, &questionNext, Hit::none},   {600, 19, false, &questionNext, Hit::none},
        {600, 10, true, &questionNext, Hit::exit},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hitAt(c.x, c.y, *c.next, c.answerWait), c.want)
            << "(" << c.x << ", " << c.y << ")" << (c.answerWait ? " answering" : " waiting for next");
}

TEST(HitAreas, TheIntroPagesNextEndsAtPointerX83) {
    const HitArea intro = nextArea(loweredNextOffset_px, NextWidth::intro);
    const HitArea later = nextArea(loweredNextOffset_px, NextWidth::full);
    // Covers the full width's live span, 5 to 111, at a height inside the lowered rows; the
    // intro's area must stop after 82.
    for (int x = 5; x <= 111; ++x) {
        EXPECT_EQ(inside(intro, x, 180), x < 83) << x;
        EXPECT_TRUE(inside(later, x, 180)) << x;
    }
    // The drawn box reaches pixel 43, pointer x 87: its right end is dead on the intro.
    EXPECT_FALSE(inside(intro, 2 * buttonNext.x2_px, 180));
}

}  // namespace
}  // namespace snarlgate
