// The real plumw10 binary on the headless host, from start-up to the first question: the
// opening page, its two buttons, the quiz frame, the Enter check and the mouse check.
#include <gtest/gtest.h>

#include "play_run.hpp"

namespace {

using support::ProgramRun;
using support::TextDump;
using namespace plumtest;

// Where the pointer stands after the driver's reset: the middle of the screen.
constexpr int startPointerRow = 13;
constexpr int startPointerColumn = 41;

using playtest::endedByTheProgram;
using playtest::expectScreen;
using playtest::playFile;

TEST(OpeningPage, ShowsItsTextsInTheirPlacesAndColoursWithTwoButtons) {
    const ProgramRun run = playFile("opening_page");
    EXPECT_TRUE(matchesGolden(run.snap("opening"), "opening_page", [](TextDump& page) {
        putPointer(page, startPointerRow, startPointerColumn);
    })) << "the opening page";
    EXPECT_EQ(run.exitText, "script") << "the page waits for a click";
}

TEST(OpeningPage, AClickOutsideBothButtonsChangesNothing) {
    const ProgramRun run = playFile("opening_clicks_outside");
    // The last click was at row 23, column 41; the pointer stays there.
    TextDump expected = openingPage();
    putPointer(expected, 23, 41);
    expectScreen(run.snap("after_clicks"), expected, "the opening page after the clicks");
    EXPECT_EQ(run.exitText, "script");
}

TEST(OpeningPage, ExitEndsAtOnceAndLeavesThePageWithExitPressed) {
    const ProgramRun run = playFile("opening_exit");
    EXPECT_EQ(run.exitText, "program 0");
    EXPECT_EQ(run.status, 0);
    TextDump expected = openingPage(true);
    putPointer(expected, exitButton.row + 1, exitButton.column + 2);
    expectScreen(run.snap("final"), expected, "the screen at the end");
}

TEST(QuizFrame, NextClearsTheScreenAndDrawsTheNineButtonsRaised) {
    const ProgramRun run = playFile("quiz_frame");
    EXPECT_TRUE(matchesGolden(run.snap("frame"), "quiz_frame", [](TextDump& page) {
        putPointer(page, nextButton.row, nextButton.column);
    })) << "the quiz frame";
}

TEST(QuizFrame, AButtonIsDrawnPressedOnThePressAndRaisedAfterTheRelease) {
    const ProgramRun run = playFile("button_press");
    const ButtonPlace& a = quizButtons[0];
    TextDump pressed = quizFrame(), raised = quizFrame();
    putButton(pressed, a, true);
    // The press was at row 4, column 6, on the caption "a".
    putPointer(pressed, 4, 6);
    putPointer(raised, 4, 6);
    const TextDump seenPressed = run.snap("pressed"), seenRaised = run.snap("raised");
    // Only the button and the pointer are compared: the rest is the question page's.
    for (int row = a.row; row <= a.row + 2; ++row) {
        for (int column = a.column; column <= a.column + 6; ++column) {
            EXPECT_EQ(seenPressed.at(row, column), pressed.at(row, column))
                << "pressed, row " << row << ", column " << column;
            EXPECT_EQ(seenRaised.at(row, column), raised.at(row, column))
                << "raised, row " << row << ", column " << column;
        }
    }
}

TEST(QuizFrame, AnEnterTypedOnTheOpeningPageEndsTheRunOnceTheFrameIsBuilt) {
    const ProgramRun run = playFile("enter_before_next");
    EXPECT_TRUE(endedByTheProgram(run));
    TextDump expected = quizFrame();
    putPointer(expected, nextButton.row, nextButton.column);
    expectScreen(run.snap("final"), expected, "the screen at the end");
}

TEST(QuizFrame, AnotherKeyBeforeTheEnterLetsTheQuizGoOn) {
    const ProgramRun run = playFile("key_before_enter");
    EXPECT_EQ(run.exitText, "script");
    EXPECT_TRUE(run.hasSnap("going_on"));
    EXPECT_TRUE(run.hasSnap("question_page")) << "the first question is fetched";
}

TEST(MouseCheck, WithoutADriverTheRunEndsWithTheMessageOnTheUntouchedScreen) {
    const ProgramRun run = playFile("no_mouse", {"--no-mouse"});
    EXPECT_TRUE(endedByTheProgram(run)) << "no input is read";
    EXPECT_TRUE(matchesGolden(run.snap("final"), "no_mouse")) << "the screen at the end";
}

}  // namespace
