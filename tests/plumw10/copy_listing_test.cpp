// "copy" on the final page: the prompt, the bank listed on LPT1 or into c:\temp\plumw.txt,
// and every failure path with its texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "copy.hpp"
#include "copy_console.hpp"
#include "copy_printouts.hpp"

namespace {

using namespace plumtest;

const std::string listingPrompt = "to c:\\temp\\plumw.txt file f,? ";

// The final page's state when "copy" is clicked: the screen cleared after the pressed look.
void atFinalPage(plumwick::PlumwickState& s) {
    startQuiz(s);
    s.console.text.setColour(15);
    s.console.text.clear();
}

// The screen after the prompt, answered with `typed`.
TextDump promptScreen(const std::string& typed) {
    TextDump screen = clearedQuizScreen(15);
    screen.put(2, 1, "Print to printer p, or", onGrey(15));
    screen.put(3, 1, listingPrompt + typed, onGrey(15));
    return screen;
}

// The script lines that type `answer` and Enter, one key a line: line input reads one key
// at each query, so each line is delivered as it is read.
std::string typedAnswer(const std::string& answer) {
    std::string lines;
    for (char c : answer) lines += c == ' ' ? std::string("key Space\n") : "key " + std::string(1, c) + "\n";
    return lines + "key Enter\n";
}

void makeTempFolder(const CopyConsole& run) { fs::create_directories(run.driveC() / "temp"); }

enum class Goes { toPrinter, toFile, ends };

struct Answer {
    const char* name;
    const char* typed;
    Goes goes;
};

class ListingAnswer : public ::testing::TestWithParam<Answer> {};

TEST_P(ListingAnswer, ChoosesWhereTheListingGoesExactlyAsTyped) {
    const Answer& a = GetParam();
    CopyConsole run(typedAnswer(a.typed), captureToFile, a.name);
    makeTempFolder(run);
    const bool cameBack = run.run([](plumwick::PlumwickState& s) {
        atFinalPage(s);
        plumwick::bankListing(s);
    });
    EXPECT_EQ(run.state().commandLetter, a.typed);
    TextDump expected = promptScreen(a.typed);
    switch (a.goes) {
        case Goes::toPrinter:
            ASSERT_TRUE(cameBack);
            EXPECT_EQ(run.printed(), printerListingBytes());
            EXPECT_FALSE(fs::exists(run.listingFile()));
            expected.put(10, 1, "Print job finished -  check the printer.", onGrey(15));
            break;
        case Goes::toFile:
            ASSERT_TRUE(cameBack);
            EXPECT_EQ(support::readFile(run.listingFile()), fileListingBytes());
            EXPECT_EQ(run.printed(), "");
            expected.put(10, 1, "Printed to file sucessfully (look under c:\\temp).", onGrey(15));
            break;
        case Goes::ends:
            EXPECT_FALSE(cameBack);
            EXPECT_EQ(run.endReason, pc::ProgramEnd::Reason::program);
            EXPECT_EQ(run.printed(), "");
            EXPECT_FALSE(fs::exists(run.listingFile()));
            break;
    }
    EXPECT_TRUE(run.screen() == expected) << run.screen().differences(expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, ListingAnswer,
                         ::testing::Values(Answer{"p", "p", Goes::toPrinter}, Answer{"Nothing", "", Goes::toPrinter},
                                           Answer{"CapitalF", "F", Goes::toPrinter},
                                           Answer{"Other", "file", Goes::toPrinter}, Answer{"f", "f", Goes::toFile},
                                           Answer{"q", "q", Goes::ends}, Answer{"CapitalQ", "Q", Goes::toPrinter}),
                         [](const ::testing::TestParamInfo<Answer>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// The printed lines of a listing, split at every CR LF.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "the last line has no CR LF";
    return lines;
}

TEST(PrinterListing, StartsWithQuestion1AndEndsWith65EmptyLinesAndTheHeader) {
    CopyConsole run("type p\nkey Enter\n");
    ASSERT_TRUE(run.run([](plumwick::PlumwickState& s) {
        atFinalPage(s);
        plumwick::bankListing(s);
    }));
    const std::vector<std::string> lines = linesOf(run.printed());
    ASSERT_GT(lines.size(), 66u);
    // Question 1 comes first, never the pointer's shape and no header; its question is
    // filled up past 80 characters, so it takes two lines.
    EXPECT_EQ(lines[0].substr(0, 8), " 1. Whic");
    EXPECT_EQ(lines[0].size(), 80u);
    EXPECT_EQ(lines[2], "   a. Mercury");
    // Question 6 as the bank holds it: question and explanation filled up to 100.
    const std::vector<std::string> question6 = {
        " 6. What is black gold?" + std::string(57, ' '),
        std::string(24, ' '),
        "   a. Gold that is painted black.",
        "   b. Gold that is still in an unrefined state.",
        "   c. Gold obtained on the black market.",
        "   d. Oil",
        "Answer d",
        "Black gold is oil,it is called 'black gold' because of its precious nature.     ",
        std::string(20, ' '),
        std::string(60, '_'),
    };
    EXPECT_NE(std::search(lines.begin(), lines.end(), question6.begin(), question6.end()), lines.end());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(60, '_')), 88);
    // The end: the last rule, 65 empty lines, the header.
    const std::size_t n = lines.size();
    EXPECT_EQ(lines[n - 67], std::string(60, '_'));
    for (std::size_t i = n - 66; i < n - 1; ++i) EXPECT_EQ(lines[i], "") << "line " << i;
    EXPECT_EQ(lines[n - 1], "P L U M W I C K - by Vantreel");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "P L U M W I C K - by Vantreel"), 1);
}

TEST(FileListing, HoldsTheHeaderTheRuleThe88RecordsAndTheEndNumberInCrLfLines) {
    CopyConsole run("type f\nkey Enter\n");
    makeTempFolder(run);
    std::ofstream(run.listingFile()) << std::string(100000, 'x');  // an earlier listing, longer
    ASSERT_TRUE(run.run([](plumwick::PlumwickState& s) {
        atFinalPage(s);
        plumwick::bankListing(s);
    }));
    const std::string bytes = support::readFile(run.listingFile());
    EXPECT_EQ(bytes, fileListingBytes());
    const std::vector<std::string> lines = linesOf(bytes);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));
    ASSERT_EQ(lines.size(), 2u + 88 * 8 + 1);
    EXPECT_EQ(lines[0], "P L U M W I C K - by Vantreel");
    EXPECT_EQ(lines[1], std::string(60, '_'));
    EXPECT_EQ(lines[2].substr(0, 8), " 1  Whic");
    const std::vector<std::string> question6 = {
        " 6  What is black gold?",
        "    a.Gold that is painted black.",
        "    b.Gold that is still in an unrefined state.",
        "    c.Gold obtained on the black market.",
        "    d.Oil",
        "Answer d",
        "Black gold is oil,it is called 'black gold' because of its precious nature.",
        std::string(60, '_'),
    };
    EXPECT_TRUE(std::equal(question6.begin(), question6.end(), lines.begin() + 2 + 5 * 8));
    EXPECT_EQ(lines[lines.size() - 2], std::string(60, '_'));
    EXPECT_EQ(lines.back(), "-99 ");
    // The texts go out as the bank holds them: the longest lines are never broken.
    EXPECT_GT(
        std::max_element(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.size() < b.size(); })->size(),
        140u);
}

TEST(Listings, CanBeMadeAgainAndAgainEachFromQuestion1) {
    CopyConsole run("type f\nkey Enter\ntype p\nkey Enter\ntype f\nkey Enter\ntype p\nkey Enter\n");
    makeTempFolder(run);
    ASSERT_TRUE(run.run([](plumwick::PlumwickState& s) {
        atFinalPage(s);
        for (int i = 0; i < 4; ++i) plumwick::bankListing(s);
    }));
    EXPECT_EQ(run.printed(), printerListingBytes() + printerListingBytes());
    EXPECT_EQ(support::readFile(run.listingFile()), fileListingBytes()) << "the file is made anew";
}

// --- c:\temp and the command processor ---

enum class Ends { listed, cannotMake };

struct FolderCase {
    const char* name;
    bool tempThere;
    bool filesWork;
    bool commandsRun;
    Ends ends;
    bool tempAfter;
};

class FileListingFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FileListingFolder, MakesCTempOnceAndGivesUpWhenTheFileStillFails) {
    const FolderCase& c = GetParam();
    const std::string script = std::string("files ") + (c.filesWork ? "ok" : "fail") + "\n" + "command " +
                               (c.commandsRun ? "ok" : "fail") + "\n" + typedAnswer("f") + typedAnswer("go on");
    CopyConsole run(script, captureToFile, c.name);
    if (c.tempThere) makeTempFolder(run);
    ASSERT_TRUE(run.run([](plumwick::PlumwickState& s) {
        atFinalPage(s);
        plumwick::bankListing(s);
    })) << "the listing comes back to the final page";
    EXPECT_EQ(fs::is_directory(run.driveC() / "temp"), c.tempAfter);
    if (c.ends == Ends::listed) {
        EXPECT_EQ(support::readFile(run.listingFile()), fileListingBytes());
        TextDump expected = promptScreen("f");
        expected.put(10, 1, "Printed to file sucessfully (look under c:\\temp).", onGrey(15));
        EXPECT_TRUE(run.screen() == expected) << run.screen().differences(expected);
        EXPECT_EQ(run.state().commandLetter, "f");
    } else {
        EXPECT_FALSE(fs::exists(run.listingFile()));
        TextDump expected = clearedQuizScreen(15);
        expected.put(23, 1, "Cant make or find directory c:\\temp? go on", onGrey(15));
        EXPECT_TRUE(run.screen() == expected) << run.screen().differences(expected);
        EXPECT_EQ(run.state().commandLetter, "go on");
    }
    EXPECT_EQ(run.printed(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FileListingFolder,
                         ::testing::Values(
                             // With c:\temp there the command is not needed; it could not even run.
                             FolderCase{"TempThere", true, true, false, Ends::listed, true},
                             // Missing: made once, then the listing succeeds.
                             FolderCase{"TempMissing", false, true, true, Ends::listed, true},
                             // The file fails again after the folder was made: given up, not tried for ever.
                             FolderCase{"FilesFailAfterMd", false, false, true, Ends::cannotMake, true},
                             // The same with the folder there all along (the command says it cannot make it).
                             FolderCase{"FilesFailTempThere", true, false, true, Ends::cannotMake, true},
                             // The command processor cannot be started.
                             FolderCase{"NoCommandProcessor", false, true, false, Ends::cannotMake, false}),
                         [](const ::testing::TestParamInfo<FolderCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(FileListingFolder, AFileInTheWayOfTheFolderEndsAtTheCannotMakePrompt) {
    // "md" cannot make c:\temp over a file and says so; the listing still cannot be made,
    // and the cannot-make prompt clears that message away with the rest of the screen.
    CopyConsole run(typedAnswer("f") + "snap cannot\n" + typedAnswer(""));
    std::ofstream(run.driveC() / "temp") << "not a folder";
    ASSERT_TRUE(run.run([](plumwick::PlumwickState& s) {
        atFinalPage(s);
        plumwick::bankListing(s);
    }));
    TextDump expected = clearedQuizScreen(15);
    expected.put(23, 1, "Cant make or find directory c:\\temp? ", onGrey(15));
    EXPECT_TRUE(run.snap("cannot") == expected) << run.snap("cannot").differences(expected);
    EXPECT_EQ(support::readFile(run.driveC() / "temp"), "not a folder");
}

// --- LPT1 failing during the printer listing ---

class PrinterListingFailure : public ::testing::TestWithParam<const char*> {};

TEST_P(PrinterListingFailure, ShowsTheNoticeOnRow23AndTheNextCopyListsFromQuestion1) {
    CopyConsole run(std::string("printer ") + GetParam() +
                        "\n"
                        "key p\nkey Enter\n"
                        "snap notice\n"
                        "key o\nkey k\nkey Enter\n"
                        "snap afterwards\n"
                        "printer ready\n"
                        "key Enter\n",
                    captureToFile, GetParam());
    ASSERT_TRUE(run.run([](plumwick::PlumwickState& s) {
        atFinalPage(s);
        plumwick::bankListing(s);
        plumwick::bankListing(s);
    }));
    std::string row23 = "PRINTER ERROR - LPT1, printer not functioning - Check Print Manager.";
    row23.replace(46, 14, "PRESS ENTER ? ");
    TextDump notice = promptScreen("p");
    notice.put(23, 1, row23, onGrey(15));
    EXPECT_TRUE(run.snap("notice") == notice) << run.snap("notice").differences(notice);

    TextDump afterwards = promptScreen("p");
    afterwards.put(23, 1, std::string(73, ' '), onGrey(15));
    EXPECT_TRUE(run.snap("afterwards") == afterwards) << run.snap("afterwards").differences(afterwards);

    EXPECT_EQ(run.printed(), printerListingBytes()) << "nothing of the failed job, all of the next";
    TextDump last = promptScreen("p");  // the second, empty answer leaves the first one's "p"
    last.put(10, 1, "Print job finished -  check the printer.", onGrey(15));
    last.put(23, 1, std::string(73, ' '), onGrey(15));
    EXPECT_TRUE(run.screen() == last) << run.screen().differences(last);
}

INSTANTIATE_TEST_SUITE_P(States, PrinterListingFailure, ::testing::Values("offline", "paper-out", "fault"),
                         [](const ::testing::TestParamInfo<const char*>& caseInfo) {
                             std::string name = caseInfo.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
