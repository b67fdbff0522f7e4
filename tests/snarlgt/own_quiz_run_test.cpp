// A quiz of the player's own on the real snarlgt: the shipped examples played to the finish
// page, which follows the last question when the file brings no riddle pages, with "next"
// where the riddle leaves it; the jump's range; a bank that does not play refused before any
// host opens; the built-in bank's own file played byte for byte as the built-in bank.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "golden_screens.hpp"
#include "headless_runs.hpp"
#include "own_bank.hpp"
#include "platform/csv_table.hpp"

namespace snarltest {
namespace {

namespace fs = std::filesystem;

const std::string sourceRoot = std::string(PCQUIZ_TEST_DATA) + "/../../..";
std::string exampleFile(const std::string& name) { return sourceRoot + "/docs/quiz/" + name; }

std::vector<char> rightLettersOf(const std::string& file) {
    const snarlgate::OwnBank own = snarlgate::readOwnBank(file, support::readFile(file));
    std::vector<char> letters;
    if (!own.bank) return letters;
    for (int n = 0; n < own.shape.questionCount; ++n) letters.push_back(own.bank->items.at(11 * n + 7).at(0));
    return letters;
}

TEST(OwnQuizRun, TheShippedExamplesPlayToTheFinishPageThatNextShowsAgain) {
    for (const std::string name : {"snarlgt-quiz.txt", "snarlgt-quiz.csv"}) {
        if (pc::hasCsvName(name) && !pc::csvBuilt()) continue;
        SCOPED_TRACE(name);
        const std::vector<char> letters = rightLettersOf(exampleFile(name));
        ASSERT_EQ(letters.size(), 10u);
        Script script;
        script.nextClick(loweredNext);
        for (std::size_t k = 0; k < letters.size(); ++k)
            script.snap("question" + std::to_string(k + 1)).answer(letters[k]).nextClick();
        script.snap("finish").nextClick(loweredNext).snap("finish_again").line("move 600 10").line("down left");
        const ProgramRun run = runSnarlgt(script, {"--bank", exampleFile(name)});
        EXPECT_TRUE(run.has("question10.idx"));
        EXPECT_TRUE(matchesGolden(run.indexSnap("finish"), "finish"));
        EXPECT_TRUE(matchesGolden(run.indexSnap("finish_again"), "finish"));
        EXPECT_EQ(run.exitText, "program 0");
    }
}

// The jump takes 1 to the bank's last question: 11 is asked again for a bank of 10, 10 is
// its last question, after which "next" shows the finish page.
TEST(OwnQuizRun, TheJumpTakesOneToTheLastQuestionOfTheBank) {
    const std::vector<char> letters = rightLettersOf(exampleFile("snarlgt-quiz.txt"));
    ASSERT_EQ(letters.size(), 10u);
    Script script;
    script.nextClick(loweredNext).jump({"11", "10"}).snap("jumped").answer(letters[9]).nextClick().snap("after");
    const ProgramRun run = runSnarlgt(script, {"--bank", exampleFile("snarlgt-quiz.txt")});
    EXPECT_FALSE(matchesGolden(run.indexSnap("jumped"), "finish")) << "question 10, not the end of the bank";
    EXPECT_TRUE(matchesGolden(run.indexSnap("after"), "finish"));
}

// --bank of the built-in bank's own file: every file of a whole run as without it.
TEST(OwnQuizRun, TheBuiltInBanksOwnFilePlaysByteForByteAsTheBuiltInBank) {
    Script script;
    script.nextClick(loweredNext).jump({"30"}).answer('a').nextClick().snap("question31");
    answerAndGoOn(script, 8, 'b');
    script.nextClick(loweredNext).snap("reveal");
    for (int p = 1; p <= 14; ++p) script.nextClick(loweredNext).snap("page" + std::to_string(p));
    script.nextClick(loweredNext).snap("finish").line("move 600 10").line("down left");
    const ProgramRun builtIn = runSnarlgt(script);
    const ProgramRun named = runSnarlgt(script, {"--bank", sourceRoot + "/snarlgt/bank/items.txt"});
    ASSERT_TRUE(builtIn.has("finish.idx"));
    int compared = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(builtIn.out())) {
        if (!entry.is_regular_file()) continue;
        const std::string file = fs::relative(entry.path(), builtIn.out()).string();
        EXPECT_TRUE(builtIn.file(file) == named.file(file)) << file;
        ++compared;
    }
    EXPECT_GT(compared, 15);
}

TEST(OwnQuizRun, CheckBankReportsEveryProblemAndABadBankEndsBeforeAnyHost) {
    support::TempFolder folder;
    const fs::path bad = folder.path() / "quiz.txt";
    std::ofstream(bad) << "\"One?\"\n\" \"\n\" \"\n\" \"\n\"A\"\n\"B\"\n\"C\"\n\"d\"\n\"x\"\n\" \"\n\" \"\n";
    const std::string lines = bad.string() + ":8:2: the right answer must be a, b or c, not 'd'\n" + bad.string() +
                              ":12:1: the bank has no end record: 11 lines \"end\" after the last question\n";
    const ProgramRun checked = support::runCommandLine(SNARLGT_BINARY, {"--check-bank", bad.string()});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.errors, lines);
    const ProgramRun refused =
        support::runCommandLine(SNARLGT_BINARY, {"--bank", bad.string(), "--headless", "-", "--out", "out"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.errors, lines);
    EXPECT_FALSE(fs::exists(refused.folder.path() / "out"));
    const ProgramRun good = support::runCommandLine(SNARLGT_BINARY, {"--check-bank", exampleFile("snarlgt-quiz.txt")});
    EXPECT_EQ(good.status, 0);
}

}  // namespace
}  // namespace snarltest
