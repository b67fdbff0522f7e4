// A quiz of the player's own on the real plumw10: the shipped examples played to the final
// page, the bank's size followed (the opening page's count, the jump's range), --check-bank's
// report and status, a bank that does not play refused before any host opens, and the
// built-in bank's own file played byte for byte as the built-in bank.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "own_bank.hpp"
#include "platform/csv_table.hpp"
#include "play_run.hpp"

namespace {

using namespace playtest;
namespace fs = std::filesystem;

const std::string sourceRoot = std::string(PCQUIZ_TEST_DATA) + "/../../..";
const std::string builtInFile = sourceRoot + "/plumw10/bank/questions.txt";
std::string exampleFile(const std::string& name) { return sourceRoot + "/docs/quiz/" + name; }

std::vector<std::string> rightLettersOf(const std::string& file) {
    const std::string bytes = support::readFile(file);
    plumwick::OwnBank own = plumwick::readOwnBank(file, bytes);
    std::vector<std::string> letters;
    if (!own.bank) return letters;
    for (int n = 1; n <= own.bank->questionCount(); ++n) {
        plumwick::QuestionRecord r;
        own.bank->readRecord(r);
        letters.push_back(r.answer);
    }
    return letters;
}

TEST(OwnQuizRun, TheShippedExamplesPlayToTheFinalPage) {
    for (const std::string name : {"plumw10-quiz.txt", "plumw10-quiz.csv"}) {
        if (pc::hasCsvName(name) && !pc::csvBuilt()) continue;
        SCOPED_TRACE(name);
        const std::vector<std::string> letters = rightLettersOf(exampleFile(name));
        ASSERT_EQ(letters.size(), 10u);
        std::string script = "snap opening\n" + intoQuiz() + "snap first\n";
        for (const std::string& letter : letters) script += answerWith(letter) + clickOn(nextButton());
        script += "snap final_page\n" + clickOn(exitButton());
        const ProgramRun run = play(script, name, {"--bank", exampleFile(name)});
        EXPECT_EQ(run.row("opening", 11), "     There are 10 questions in this set" + blanks(41));
        EXPECT_EQ(run.row("first", 1).substr(0, 41), " 1.  Which is the largest ocean on Earth?");
        EXPECT_EQ(run.row("final_page", 1), " P L U M W I C K  -  Finished at last." + blanks(42));
        // Ten answers of ten are enough for a rating, all of them right.
        EXPECT_EQ(run.row("final_page", 5).substr(0, 27), "    Your IQ rating is  150 ");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.exitText, "program 0");
    }
}

// The jump takes 1 to the last question but one: 10 is refused for a bank of 10, 9 taken.
TEST(OwnQuizRun, TheJumpTakesOneToTheLastButOneOfTheBank) {
    const std::vector<std::string> letters = rightLettersOf(exampleFile("plumw10-quiz.txt"));
    ASSERT_EQ(letters.size(), 10u);
    const std::string script = intoQuiz() + answerWith(letters[0]) + jumpTyping("10") + "snap refused\n" +
                               "type 9\nkey Enter\nidle 6\nsnap jumped\n";
    const ProgramRun run = play(script, "jump", {"--bank", exampleFile("plumw10-quiz.txt")});
    EXPECT_NE(run.row("refused", 23).find("   Jump to which question number? " + blanks(4)), std::string::npos)
        << "asked again, the field blank";
    EXPECT_EQ(run.row("refused", 1).substr(0, 41), " 1.  Which is the largest ocean on Earth?") << "no search";
    EXPECT_EQ(run.row("jumped", 1).substr(0, 45), " 9.  Who wrote the play 'Romeo and Juliet'?  ");
}

// --bank of the built-in bank's own file: every file of the run as without it.
TEST(OwnQuizRun, TheBuiltInBanksOwnFilePlaysByteForByteAsTheBuiltInBank) {
    const std::string script = throughTheWholeQuiz(jumpTyping("3") + answerWith(wrongLetter(3)) + jumpTyping("1") +
                                                   answerWith(rightLetter(1))) +
                               "snap final_page\n" + listingTo("f") + "snap listed\n" + clickOn(exitButton());
    const ProgramRun builtIn = play(script, "built_in");
    const ProgramRun named = play(script, "named", {"--bank", builtInFile});
    ASSERT_TRUE(builtIn.hasSnap("listed"));
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(builtIn.out()))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), builtIn.out()).string());
    // The snaps, the listing on drive C and the run's own files, pictures or not (a build
    // without libpng writes none).
    EXPECT_GE(files.size(), 10u);
    for (const std::string& file : files) EXPECT_TRUE(builtIn.file(file) == named.file(file)) << file;
    EXPECT_EQ(named.status, builtIn.status);
}

// --check-bank: the report and the status, no host at all; --bank with a file that does not
// play: the same lines and status 2, before any host opens (the terminal's, which standard
// input is none of, would refuse otherwise) and with nothing written.
TEST(OwnQuizRun, CheckBankReportsEveryProblemAndABadBankEndsBeforeAnyHost) {
    support::TempFolder folder;
    const fs::path bad = folder.path() / "quiz.txt";
    std::ofstream(bad)
        << ("1,\"One?\"\n\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"e\"\n\"x\"\n"
            "3,\"Three?\"\n\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"a\"\n\"x\"\n-99\n");
    const std::string lines = bad.string() + ":6:2: the right answer must be a, b, c or d, not 'e'\n" + bad.string() +
                              ":8:1: question 2 is missing\n";
    const ProgramRun checked = support::runCommandLine(PLUMW10_BINARY, {"--check-bank", bad.string()});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.errors, lines);

    const ProgramRun good = support::runCommandLine(PLUMW10_BINARY, {"--check-bank", exampleFile("plumw10-quiz.txt")});
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.errors, "");

    for (const std::vector<std::string>& host :
         {std::vector<std::string>{"--terminal"}, std::vector<std::string>{"--headless", "-", "--out", "out"}}) {
        std::vector<std::string> args{"--bank", bad.string()};
        args.insert(args.end(), host.begin(), host.end());
        const ProgramRun refused = support::runCommandLine(PLUMW10_BINARY, args);
        EXPECT_EQ(refused.status, 2) << host[0];
        EXPECT_EQ(refused.errors, lines) << host[0];
        EXPECT_FALSE(fs::exists(refused.folder.path() / "out")) << host[0];
    }

    const ProgramRun missing = support::runCommandLine(PLUMW10_BINARY, {"--bank", "no-such.csv"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.errors, "plumw10: --bank: cannot read no-such.csv: no such file\n");
    const ProgramRun both =
        support::runCommandLine(PLUMW10_BINARY, {"--bank", bad.string(), "--check-bank", bad.string()});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.errors, "plumw10: choose one of --bank and --check-bank (try --help)\n");
}

}  // namespace
