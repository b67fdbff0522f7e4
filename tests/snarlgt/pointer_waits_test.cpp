// How the waits read the buttons: a held left button, both buttons together, the right alone.
#include <gtest/gtest.h>

#include "golden_screens.hpp"

namespace snarltest {
namespace {

// From the intro by the jump to question 38, its answer and "next": the riddle's first page.
Script toTheRiddle() {
    Script script;
    script.nextClick(loweredNext).jump({"38"}).answer('a').nextClick();
    return script;
}

TEST(HeldButton, OnNextRunsThroughTheRiddleAndKeepsShowingTheFinishPageOnAFlatStack) {
    // The reveal puts the pointer beside "next"; from there the button is pressed and held
    // for 3000 polls: 14 text pages, then the finish page over and over. A page flow that
    // called itself would need far more stack than the 64 KiB the run gets.
    Script script = toTheRiddle();
    script.nextClick(loweredNext).line("move 40 180").line("down left").line("idle 3000").snap("held");
    const ProgramRun run = runSnarlgt(script, {}, "ulimit -s 64 && ");
    EXPECT_EQ(run.file("exit.txt"), "script\n");  // still polling when the script ran out
    EXPECT_EQ(run.status, 0);
    const Screen held = run.indexSnap("held");
    EXPECT_TRUE(hasThemePalette(held, 4));
    EXPECT_TRUE(sameAsGolden(held, "finish"));
}

TEST(HeldButton, OverALetterIsJudgedOnceAndStaysOnTheJudgedPage) {
    Script script;
    script.nextClick(loweredNext).moveTo(answerButton(wrongLetter(1))).line("down left").line("idle 50");
    ProcessRun run(script);
    EXPECT_TRUE(sameIndexes(run.screen(), judgedQuestion(1, false)));
}

TEST(BothButtons, CountAsALeftClickWhereThePointerWasReadAndMoveItTo160And120) {
    // Over question 1's right letter: judged right, and the pointer is moved away.
    Script script;
    script.nextClick(loweredNext)
        .moveTo(answerButton(rightLetter(1)))
        .line("down right")
        .line("down left")
        .line("idle 2");
    ProcessRun run(script);
    EXPECT_EQ(run.ended, pc::ProgramEnd::Reason::scriptUsedUp);
    EXPECT_EQ(run.console->mouse.x(), 160);
    EXPECT_EQ(run.console->mouse.y(), 120);
    EXPECT_TRUE(sameIndexes(run.screen(), judgedQuestion(1, true)));
}

TEST(BothButtons, OnTheIntrosNextLeadOnAndTheNextPageTakesThePointerBackWhereItWasRead) {
    Script script;
    script.line("move 40 180").line("down right").line("down left").line("idle 1");
    ProcessRun run(script);
    EXPECT_TRUE(hasThemePalette(run.screen(), 1));
    // Question 1's pointer set-up put it back at the position read with the click.
    EXPECT_EQ(run.console->mouse.x(), 40);
    EXPECT_EQ(run.console->mouse.y(), 180);
}

TEST(PointerPlaces, TheIntroStartsItOnTheArrowAndTheRevealBesideNext) {
    ProcessRun intro(Script().line("idle 1"));
    EXPECT_EQ(intro.console->mouse.x(), 100);  // pixel 50, the start of "<- Click here"
    EXPECT_EQ(intro.console->mouse.y(), 180);

    Script script = toTheRiddle();
    script.nextClick(loweredNext).line("idle 1");
    ProcessRun reveal(script);
    EXPECT_EQ(reveal.console->mouse.x(), 120);
    EXPECT_EQ(reveal.console->mouse.y(), 180);
    EXPECT_TRUE(reveal.console->mouse.pointerVisible());
}

TEST(RightButton, AloneDoesNothing) {
    Script script;
    script.line("move 40 180").line("down right").line("idle 5").line("up right");
    script.line("move 600 10").line("down right").line("idle 5");
    ProcessRun run(script);
    EXPECT_EQ(run.ended, pc::ProgramEnd::Reason::scriptUsedUp);
    EXPECT_EQ(run.console->mode(), pc::DisplayMode::graphics320x200);
    EXPECT_TRUE(hasThemePalette(run.screen(), 5));
    EXPECT_EQ(run.console->mouse.x(), 600);  // no both-buttons move either
}

}  // namespace
}  // namespace snarltest
