// The intro page as the real program draws it.
#include <gtest/gtest.h>

#include "quiz_run.hpp"

namespace snarltest {
namespace {

Canvas introCanvas() {
    Canvas c;
    c.background().nextExitFrame();
    c.pixelText("S N A R L G A T E   ", 0, 10, 14)
        .pixelText("S N A R L G A T E", 1, 10, 10)
        .pixelText("    by  Vantreel", 0, 20, 14)
        .pixelText("    by  Vantreel", 1, 20, 2)
        .pixelText("All of these questions are meant", 1, 50, 13)
        .pixelText("to trick you.", 1, 60, 13)
        .pixelText("It's very important to read", 1, 80, 13)
        .pixelText("each question carefully,", 1, 90, 13)
        .pixelText("making sure that you know", 1, 100, 13)
        .pixelText("what every word means.", 1, 110, 13)
        .pixelText("None of these questions require.", 1, 130, 13)
        .pixelText("mathematical ability.", 1, 140, 13)
        .pixelText("or great word power.", 1, 150, 13)
        .pixelText("<- Click here to continue", 50, 175, 14)
        .pixelText("Have fun!", 320, 190, 10);
    return c;
}

TEST(IntroPage, ShowsTheTitlesAndTextOnThemeFiveWithTheLoweredNext) {
    const ProgramRun run = runSnarlgt(Script().snap("intro").line("idle 1"));
    EXPECT_EQ(run.file("exit.txt"), "script\n");
    const Screen intro = run.indexSnap("intro");
    EXPECT_TRUE(hasThemePalette(intro, 5));
    EXPECT_TRUE(sameIndexes(intro, introCanvas()));
    // Spot checks that do not lean on the canvas: the stripes' indexes at both edges and the
    // middle, the shadowed title's two colours, and where "Have fun!" lies.
    EXPECT_EQ(intro.at(0, 199), 96);
    EXPECT_EQ(intro.at(319, 199), 96);
    EXPECT_EQ(intro.at(159, 60), 255);
    EXPECT_EQ(intro.at(160, 60), 255);
    // "S", row 0 (78: pixels 1-4) in yellow, and its copy one pixel right (2-5) in green.
    EXPECT_EQ(intro.at(0, 10), 96);
    EXPECT_EQ(intro.at(1, 10), 14);
    EXPECT_EQ(intro.at(2, 10), 10);
    EXPECT_EQ(intro.at(5, 10), 10);
    EXPECT_EQ(intro.at(6, 10), 102);
    int first = 320, last = -1;
    for (int y = 190; y < 198; ++y)
        for (int x = 0; x < 320; ++x)
            if (intro.at(x, y) == 10) first = std::min(first, x), last = std::max(last, x);
    EXPECT_GE(first, 125);
    EXPECT_LE(last, 196);
    EXPECT_EQ(first, 125);  // "H" uses its cell's first column
}

TEST(IntroPage, OnlyTheLeftPartOfTheNextBoxLeadsOn) {
    // Pointer x 83 to 87 lies on the drawn box (pixels 41-43) but outside the intro's area.
    ProcessRun stays(Script().nextClick({86, 180}).nextClick({83, 180}).line("idle 2"));
    EXPECT_TRUE(hasThemePalette(stays.screen(), 5));
    EXPECT_TRUE(sameIndexes(stays.screen(), introCanvas()));

    ProcessRun goes(Script().nextClick({86, 180}).nextClick({82, 180}).line("idle 2"));
    EXPECT_TRUE(hasThemePalette(goes.screen(), 1));
}

}  // namespace
}  // namespace snarltest
