// The riddle read with held presses, as a player presses: a button held down counts at every
// poll, yet a press of a fifth of a second turns one page, because each page takes longer
// than that to build; a press of seconds turns several.
#include <gtest/gtest.h>

#include <string>

#include "golden_screens.hpp"

namespace snarltest {
namespace {

const std::string toNext = "move " + std::to_string(loweredNext.x) + " " + std::to_string(loweredNext.y);

// To the riddle's first page the short way: the jump to question 38, its answer and "next".
Script toTheRiddle() {
    Script script;
    script.nextClick(loweredNext).jump({"38"}).answer('a').nextClick();
    return script.snap("riddle").line(toNext);
}

std::string pageSnap(int p) { return "page" + std::to_string(p); }

struct HoldPlan {
    const char* name;
    int onFirstPage_ms;  // the press that reveals the answer
    int toTextPage_ms;   // each press that leads to one of the 14 text pages
    int toFinish_ms;     // the press on the last text page
};

class RiddleHolds : public ::testing::TestWithParam<HoldPlan> {};

TEST_P(RiddleHolds, EachHoldTurnsExactlyOnePage) {
    const HoldPlan& plan = GetParam();
    Script script = toTheRiddle();
    // The reveal puts the pointer just right of "next"; the player moves back onto it.
    script.line("hold " + std::to_string(plan.onFirstPage_ms)).snap("reveal").line(toNext);
    for (int p = 1; p <= 14; ++p) script.line("hold " + std::to_string(plan.toTextPage_ms)).snap(pageSnap(p));
    script.line("hold " + std::to_string(plan.toFinish_ms)).snap("finish");
    const BinaryRun run = runSnarlgt(script);
    ASSERT_EQ(run.exitText, "script\n");

    EXPECT_TRUE(sameAsGolden(run.screen("riddle"), "riddle_first_page"));
    EXPECT_TRUE(sameAsGolden(run.screen("reveal"), "riddle_reveal"));
    for (int p = 1; p <= 14; ++p)
        EXPECT_TRUE(sameAsGolden(run.screen(pageSnap(p)), riddlePageGolden(p))) << "text page " << p;
    EXPECT_TRUE(sameAsGolden(run.screen("finish"), "finish"));
}

INSTANTIATE_TEST_SUITE_P(Presses, RiddleHolds,
                         ::testing::Values(HoldPlan{"AllOf150ms", 150, 150, 150},
                                           HoldPlan{"Of400msToTheTextPages", 150, 400, 150}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(RiddleHolds, AHoldOfFiveSecondsOnTheRevealTurnsSeveralPages) {
    Script script = toTheRiddle();
    script.line("hold 150").line(toNext).line("hold 5000").snap("after");
    const BinaryRun run = runSnarlgt(script);
    ASSERT_EQ(run.exitText, "script\n");
    const Screen after = run.screen("after");
    int shown = 0;
    for (int p = 1; p <= 14 && shown == 0; ++p)
        if (sameAsGolden(after, riddlePageGolden(p))) shown = p;
    // The text pages build in about a second each.
    EXPECT_GE(shown, 3) << "the page shown after the hold (0: none of the text pages)";
    EXPECT_LE(shown, 8);
}

}  // namespace
}  // namespace snarltest
