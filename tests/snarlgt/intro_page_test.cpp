// The intro page as the real program draws it.
#include <gtest/gtest.h>

#include "golden_screens.hpp"

namespace snarltest {
namespace {

TEST(IntroPage, ShowsTheTitlesAndTextOnThemeFiveWithTheLoweredNext) {
    const BinaryRun run = runSnarlgt(Script().snap("intro").line("idle 1"));
    EXPECT_EQ(run.exitText, "script\n");
    const Screen intro = run.screen("intro");
    EXPECT_TRUE(hasThemePalette(intro, 5));
    EXPECT_TRUE(matchesGolden(intro, "intro"));
    // Spot checks that do not lean on the golden: the stripes' indexes at both edges and the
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
    EXPECT_TRUE(sameAsGolden(stays.screen(), "intro"));

    ProcessRun goes(Script().nextClick({86, 180}).nextClick({82, 180}).line("idle 2"));
    EXPECT_TRUE(hasThemePalette(goes.screen(), 1));
}

}  // namespace
}  // namespace snarltest
