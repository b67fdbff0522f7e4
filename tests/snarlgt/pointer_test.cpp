/*
 * Checks how pointer set-up and button reads carry values between the console's mouse and the
 * quiz's remembered state. Each test builds its own QuizConsole, whose script feeds the reads one
 * line per query, then compares the results.
 */
#include "pointer.hpp"

#include <gtest/gtest.h>

#include "quiz_run.hpp"
#include "state.hpp"

namespace snarlgate {
namespace {

using snarltest::QuizConsole;

TEST(PointerSetUp, ShowsThePointerAtTheRememberedPlaceAndConfinesIt) {
    QuizConsole quiz("idle 1\n");
    pc::Mouse& mouse = quiz.console.mouse;
    // Moved away first, so the 100 and 180 expected below must come from the set-up restoring the
    // remembered place.
    mouse.hostMove(500, 30);
    pointerSetUp(quiz.s);
    EXPECT_TRUE(mouse.pointerVisible());
    EXPECT_EQ(mouse.x(), 100);  // not the centre the reset puts it at
    EXPECT_EQ(mouse.y(), 180);
    EXPECT_EQ(mouse.xLeast(), 0);
    EXPECT_EQ(mouse.xGreatest(), 630);
    EXPECT_EQ(mouse.yLeast(), 0);
    EXPECT_EQ(mouse.yGreatest(), 190);
    EXPECT_EQ(quiz.s.pointerX, 100);
    EXPECT_EQ(quiz.s.pointerY, 180);
}

TEST(PointerSetUp, ItsReadSeesWhereThePlayerMovedWithinTheLimits) {
    QuizConsole quiz("move 639 199\n");
    // Differs from the scripted x, so 630 shows both that the read replaced 120 and that 639 was
    // held to the limit.
    quiz.s.pointerX = 120;
    pointerSetUp(quiz.s);
    EXPECT_EQ(quiz.s.pointerX, 630);  // "EXIT" (550 < x < 640) is still reachable
    EXPECT_EQ(quiz.s.pointerY, 190);
}

TEST(PointerSetUp, WithoutADriverDoesNothingAndAsksNothing) {
    QuizConsole quiz("", false);  // a query would end the empty script's run
    quiz.s.pointerX = 7;
    EXPECT_FALSE(pointerPresent(quiz.console.mouse));
    EXPECT_EQ(pointerReset(quiz.console.mouse), 0);
    pointerSetUp(quiz.s);
    EXPECT_FALSE(quiz.console.mouse.pointerVisible());
    EXPECT_EQ(quiz.s.pointerX, 7);
}

TEST(PointerStatus, ReportsEachButtonOnItsOwn) {
    QuizConsole quiz("down right\ndown left\nup right\ndown middle\nup left\n");
    // One row per script line: "up right" in the third clears only the right button, leaving 1, 0,
    // 0.
    const struct { int left, middle, right; } seen[] = {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (const auto& want : seen) {
        readPointer(quiz.s);
        EXPECT_EQ(quiz.s.leftButton, want.left);
        EXPECT_EQ(quiz.s.middleButton, want.middle);
        EXPECT_EQ(quiz.s.rightButton, want.right);
    }
    EXPECT_EQ(pointerReset(quiz.console.mouse), 3);
}

}  // namespace
}  // namespace snarlgate
