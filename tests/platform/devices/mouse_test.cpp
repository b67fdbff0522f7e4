/*
 * Drives the mouse from both sides: hostMove and hostButton act as the host, while reset, status,
 * pressInfo and the like are the calls a program makes. Positions are clamped to the limits and,
 * in text mode, rounded down to whole 8-unit cells. The text pointer is drawn into the cells of
 * the same TextScreen the tests read, so what lies under it has to come back when it moves or
 * hides.
 */
#include "platform/mouse.hpp"

#include <gtest/gtest.h>

#include "platform/text_screen.hpp"

namespace {

using pc::MouseButton;

// The mouse is built on the screen and draws into it, so the screen must stay declared first:
// members are built in order and destroyed in reverse.
struct TextMouse : ::testing::Test {
    pc::TextScreen screen;
    pc::Mouse mouse{screen};
};

TEST_F(TextMouse, ResetReportsTheDriverAndHidesTheCentredPointer) {
    EXPECT_EQ(mouse.reset().status, -1);
    EXPECT_EQ(mouse.reset().buttons, 3);
    EXPECT_FALSE(mouse.pointerVisible());
    // The centre of the 640 by 200 area is 320, 100; the row position 100 rounds down to 12 * 8 =
    // 96.
    EXPECT_EQ(mouse.status().x, 320);
    EXPECT_EQ(mouse.status().y, 96) << "text mode reports whole cells";
    mouse.setInstalled(false);
    EXPECT_EQ(mouse.reset().status, 0);
}

TEST_F(TextMouse, ShowAndHideFollowTheDriversShowCounter) {
    mouse.reset();
    mouse.show();
    mouse.show();
    EXPECT_TRUE(mouse.pointerVisible());
    // The counter is -1 after the reset; the first show makes it 0 and the second leaves it there,
    // so one hide is enough to reach -1. The next hide gives -2, and the two shows after it give
    // -1, still hidden, and then 0, visible.
    mouse.hide();
    EXPECT_FALSE(mouse.pointerVisible()) << "shows never raise the counter above 0";
    mouse.hide();
    mouse.show();
    EXPECT_FALSE(mouse.pointerVisible()) << "two hides need two shows";
    mouse.show();
    EXPECT_TRUE(mouse.pointerVisible());
}

TEST_F(TextMouse, PositionsAreMultiplesOf8WithinTheLimits) {
    mouse.reset();
    // Clamping comes with the rounding: 500 is held to 199 and then rounds down to 192, and -5
    // becomes 0.
    const struct {
        int x, y, wantX, wantY;
    } cases[] = {{0, 0, 0, 0}, {13, 21, 8, 16}, {639, 199, 632, 192}, {-5, 500, 0, 192}, {700, -1, 632, 0}};
    for (const auto& c : cases) {
        mouse.hostMove(c.x, c.y);
        EXPECT_EQ(mouse.status().x, c.wantX) << c.x;
        EXPECT_EQ(mouse.status().y, c.wantY) << c.y;
    }
    mouse.setXLimits(100, 40);  // either order
    mouse.setYLimits(16, 64);
    mouse.hostMove(0, 199);
    EXPECT_EQ(mouse.status().x, 40);
    EXPECT_EQ(mouse.status().y, 64);
}

TEST_F(TextMouse, PressAndReleaseCountsAreClearedByTheirQueryAndKeepTheLastPosition) {
    mouse.reset();
    mouse.hostMove(16, 8);
    mouse.hostButton(MouseButton::left, true);
    mouse.hostButton(MouseButton::left, false);
    // The move falls between the release and the second press, so the two queries below must
    // report different places: 80, 160 for the last press and 16 for the last release.
    mouse.hostMove(80, 160);
    mouse.hostButton(MouseButton::left, true);
    mouse.hostButton(MouseButton::right, true);

    auto press = mouse.pressInfo(MouseButton::left);
    EXPECT_EQ(press.count, 2);
    EXPECT_EQ(press.x, 80);
    EXPECT_EQ(press.y, 160);
    EXPECT_EQ(press.buttons, 3) << "left and right are down now";
    EXPECT_EQ(mouse.pressInfo(MouseButton::left).count, 0) << "the query cleared the count";

    auto release = mouse.releaseInfo(MouseButton::left);
    EXPECT_EQ(release.count, 1);
    EXPECT_EQ(release.x, 16);
    EXPECT_EQ(mouse.pressInfo(MouseButton::right).count, 1) << "each button counts on its own";
    EXPECT_EQ(mouse.status().buttons, 3);
}

TEST_F(TextMouse, CountsStopAtTheLargestTheDriverReports) {
    mouse.reset();
    for (int i = 0; i < pc::maxMouseCount + 5; ++i) {
        mouse.hostButton(MouseButton::left, true);
        mouse.hostButton(MouseButton::left, false);
    }
    EXPECT_EQ(mouse.pressInfo(MouseButton::left).count, pc::maxMouseCount);
    EXPECT_EQ(mouse.releaseInfo(MouseButton::left).count, pc::maxMouseCount);
    mouse.hostButton(MouseButton::left, true);
    EXPECT_EQ(mouse.pressInfo(MouseButton::left).count, 1) << "a query starts the count afresh";
}

TEST_F(TextMouse, TheTextPointerIsInTheCellsAndPutBackWhenItMovesOrHides) {
    screen.setColour(0, 7);
    screen.clear();
    screen.locate(1, 1);
    screen.write("AB");
    mouse.reset();
    // The first cell is 7041h, attribute 70h and 'A'. AND 0000h clears it and XOR 7F40h leaves
    // character 40h (64) with attribute 7Fh, whatever stood there before.
    mouse.setTextPointer(0, 0x0000, 0x7F40);
    mouse.hostMove(0, 0);
    mouse.show();
    EXPECT_EQ(screen.cellAt(1, 1), (pc::TextCell{64, 0x7F})) << "(cell AND 0000h) XOR 7F40h";
    mouse.hostMove(8, 0);
    EXPECT_EQ(screen.cellAt(1, 1), (pc::TextCell{'A', 0x70}));
    EXPECT_EQ(screen.cellAt(1, 2), (pc::TextCell{64, 0x7F}));
    mouse.hide();
    EXPECT_EQ(screen.cellAt(1, 2), (pc::TextCell{'B', 0x70}));
}

TEST_F(TextMouse, TheDefaultTextPointerInvertsTheCell) {
    // As a word this cell is 7078h: AND 77FFh leaves it as it is, and XOR 7700h gives 0778h, which
    // is 'x' with attribute 07h.
    screen.setCell(1, 1, {'x', 0x70});
    mouse.reset();
    mouse.hostMove(0, 0);
    mouse.show();
    // Default masks 77FFh / 7700h: character kept, colours inverted.
    EXPECT_EQ(screen.cellAt(1, 1), (pc::TextCell{'x', 0x07}));
}

TEST_F(TextMouse, TextWrittenOverThePointerIsNotUndoneWhenThePointerMoves) {
    screen.clear();
    mouse.reset();
    mouse.setTextPointer(0, 0x0000, 0x7F40);
    mouse.show();
    // From pointer units to cells counted from 1: the centred pointer at 320, 96 stands on row 13,
    // column 41.
    const int row = mouse.y() / 8 + 1, column = mouse.x() / 8 + 1;
    screen.locate(row, column);
    screen.write("N");
    mouse.hostMove(0, 0);
    EXPECT_EQ(screen.charAt(row, column), 'N');
}

TEST_F(TextMouse, DriverMovesAreCountedForHostsAndQueriesAskTheHost) {
    int queries = 0;
    mouse.setQueryHook([&] { ++queries; });
    mouse.reset();
    // Read after the reset, so the check does not depend on whether a reset counts as a move. The
    // limits set below still contain 160 and so add no second move.
    const auto before = mouse.driverMoveCount();
    mouse.moveTo(160, 120);
    mouse.setXLimits(0, 630);
    EXPECT_EQ(mouse.driverMoveCount(), before + 1);
    mouse.status();
    mouse.pressInfo(MouseButton::left);
    mouse.releaseInfo(MouseButton::left);
    EXPECT_EQ(queries, 3);
}

TEST(GraphicsMouse, ReportsTwoUnitsAPixelAndDrawsNothingIntoTheTextCells) {
    pc::TextScreen screen;
    pc::Mouse mouse{screen};
    mouse.setTextMode(false);
    mouse.reset();
    mouse.setXLimits(0, 630);
    mouse.setYLimits(0, 190);
    mouse.show();
    // Outside text mode nothing is rounded to cells; text mode would report 200, 72 here.
    mouse.hostMove(201, 77);
    EXPECT_EQ(mouse.status().x, 201);
    EXPECT_EQ(mouse.status().y, 77);
    mouse.hostMove(639, 199);
    EXPECT_EQ(mouse.status().x, 630);
    EXPECT_EQ(mouse.status().y, 190);
    EXPECT_EQ(screen.cellAt(1, 1), pc::TextCell{});
}

}  // namespace
