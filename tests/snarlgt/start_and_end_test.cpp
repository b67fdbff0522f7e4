// How a run starts and how it ends: without a pointer driver, by "EXIT" from every page, and
// at the end of a bank.
#include <gtest/gtest.h>

#include "golden_screens.hpp"

namespace snarltest {
namespace {

std::string blankTextScreen() {
    std::string screen;
    for (int row = 0; row < 25; ++row) screen += std::string(80, ' ') + "\n";
    return screen;
}

std::string fixtureBank(const char* name) { return support::readFile(std::filesystem::path(PCQUIZ_TEST_DATA) / name); }

TEST(StartUp, WithoutAPointerDriverSaysSoOnTheTextScreenAndEnds) {
    const ProgramRun run = runSnarlgt(Script(), {"--no-mouse"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.file("exit.txt"), "program 0\n");
    ASSERT_TRUE(run.has("final.txt"));
    EXPECT_FALSE(run.has("final.idx"));
    std::string expected = blankTextScreen();
    expected.replace(0, 26, "Mousedriver not installed.");
    EXPECT_EQ(run.file("final.txt"), expected);
}

TEST(Exit, EndsAtOnceFromEveryPageBackInTheTextMode) {
    const Point exitAt = exitButton;
    const struct {
        const char* page;
        Script script;
    } cases[] = {
        {"intro", Script()},
        {"unanswered question", Script().nextClick(loweredNext)},
        {"judged question", Script().nextClick(loweredNext).answer('b')},
        {"question after the jump", Script().nextClick(loweredNext).jump({"20"})},
        {"riddle first page", Script().nextClick(loweredNext).jump({"38"}).answer('a').nextClick()},
        {"riddle reveal", Script().nextClick(loweredNext).jump({"38"}).answer('a').nextClick().nextClick(loweredNext)},
        {"riddle text page", Script()
                                 .nextClick(loweredNext)
                                 .jump({"38"})
                                 .answer('a')
                                 .nextClick()
                                 .nextClick(loweredNext)
                                 .nextClick(loweredNext)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Script script = c.script;
        // Held for two polls, so that the answer wait's pointer poll sees it too; the line
        // after it would fail the run if the program were still polling.
        script.line("move " + std::to_string(exitAt.x) + " " + std::to_string(exitAt.y)).line("down left");
        script.line("idle 1").line("snap too-late");
        const ProgramRun run = runSnarlgt(script);
        EXPECT_EQ(run.file("exit.txt"), "program 0\n");
        EXPECT_EQ(run.file("final.txt"), blankTextScreen());
        EXPECT_FALSE(run.has("too-late.txt") || run.has("too-late.idx"));
    }
}

TEST(EndRecord, LeadsToTheFinishPageWhoseHiddenNextOnlyShowsItAgain) {
    // One question, then the end record: "next" after it reads the end record.
    Script script;
    script.nextClick(loweredNext).answer('c').nextClick();
    script.nextClick(questionNext).nextClick(loweredNext).line("idle 3");
    ProcessRun run(script, fixtureBank("end_after_one.txt"));
    EXPECT_EQ(run.fatal, "");
    EXPECT_EQ(run.ended, pc::ProgramEnd::Reason::scriptUsedUp);
    EXPECT_TRUE(hasThemePalette(run.screen(), 4));
    EXPECT_TRUE(sameAsGolden(run.screen(), "finish"));
}

TEST(EndRecord, ABankWithoutOneRunsOutOfData) {
    Script script;
    script.nextClick(loweredNext).answer('c').nextClick().line("idle 3");
    ProcessRun run(script, fixtureBank("no_end_record.txt"));
    EXPECT_EQ(run.fatal, "Out of DATA in readItem");
}

}  // namespace
}  // namespace snarltest
