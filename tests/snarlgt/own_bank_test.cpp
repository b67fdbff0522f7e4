// A quiz of the player's own for Snarlgate: read from the bank text or CSV, checked with every
// problem at its place, its lines laid out as the built-in bank's are; the built-in bank's own
// file reads as the built-in bank, riddle pages and all.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bank_facts.hpp"
#include "own_bank.hpp"
#include "page_flow.hpp"
#include "platform/csv_table.hpp"
#include "platform/file_problems.hpp"

namespace {

using snarlgate::OwnBank;
using snarlgate::readOwnBank;

// Opened as binary so that the line endings reach the reader unchanged. A file that cannot be
// opened leaves the text empty, which the check reports; it is an EXPECT because a gtest ASSERT
// cannot be used in a function that returns a value.
std::string example(const std::string& name) {
    std::ifstream in(std::string(PCQUIZ_TEST_DATA) + "/../../../docs/quiz/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_FALSE(bytes.str().empty()) << "no example " << name;
    return bytes.str();
}

// The same name and bytes go to the reader and to problemLines, so the places it prints refer to
// the text that was read.
std::string linesOf(const std::string& name, const std::string& bytes) {
    return pc::problemLines(name, bytes, readOwnBank(name, bytes).problems);
}

// One item a line, so item k, counted from 0, is on line k + 1 and its text starts at column 2,
// after the quote. The expected places below rest on this. Nothing is escaped: an item with a
// double quote in it would make a malformed line.
std::string quoted(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += "\"" + item + "\"\n";
    return text;
}

// A bank text of `count` questions of one line each, the right answer "a", no riddle.
std::string bankTextOf(int count) {
    std::vector<std::string> items;
    // Eleven texts a question: four lines of question, options a to c, the right letter at offset
    // 7, and three lines of explanation. Lines left blank hold one space, not an empty text.
    for (int n = 1; n <= count; ++n)
        items.insert(items.end(),
                     {"Question " + std::to_string(n) + "?", " ", " ", " ", "A", "B", "C", "a", "Why.", " ", " "});
    items.insert(items.end(), 11, "end");
    return quoted(items);
}

TEST(OwnBank, TheBuiltInBanksOwnFileReadsAsTheBuiltInBankRiddlePagesAndAll) {
    const OwnBank own = readOwnBank("items.txt", std::string(snarlgateBankText));
    // An ASSERT, since the lines after it dereference the bank, which is empty when the file has
    // problems.
    ASSERT_TRUE(own.bank) << pc::problemLines("items.txt", std::string(snarlgateBankText), own.problems);
    EXPECT_EQ(own.bank->items, snarlgate::bankItems(snarlgateBankText));
    EXPECT_EQ(own.shape.questionCount, 38);
    EXPECT_TRUE(own.shape.riddlePages);
}

// The two shipped examples are one quiz of 10 questions: the CSV's texts laid out in the
// lines the bank text holds them in.
TEST(OwnBank, TheCsvExampleAndTheBankTextExampleAreOneQuiz) {
    if (!pc::csvBuilt()) GTEST_SKIP() << "this build reads no CSV";
    const OwnBank csv = readOwnBank("snarlgt-quiz.csv", example("snarlgt-quiz.csv"));
    const OwnBank text = readOwnBank("snarlgt-quiz.txt", example("snarlgt-quiz.txt"));
    ASSERT_TRUE(csv.bank && text.bank);
    EXPECT_EQ(csv.bank->items, text.bank->items);
    EXPECT_EQ(csv.shape.questionCount, 10);
    EXPECT_FALSE(text.shape.riddlePages);
}

TEST(OwnBank, EachProblemIsToldAtItsPlaceInTheAuthorsTerms) {
    struct Case {
        const char* what;
        std::string name, bytes, lines;
    };
    std::vector<std::string> record{"Q?", " ", " ", " ", "A", "B", "C", "d", "Why.", " ", " "};
    std::vector<std::string> items = record;
    items[0] = std::string(45, 'q');
    items[6] = "An option far too long for its place on the page";
    items.insert(items.end(), record.begin(), record.end());
    items.insert(items.end(), 11, "end");
    const std::vector<Case> cases{
        {"a line too long, an option too long, wrong letters", "quiz.txt", quoted(items),
         "quiz.txt:1:2: line 1 of the question is 45 characters long; 40 fit\n"
         "quiz.txt:7:2: option c is 48 characters long; 36 fit\n"
         "quiz.txt:8:2: the right answer must be a, b or c, not 'd'\n"
         "quiz.txt:19:2: the right answer must be a, b or c, not 'd'\n"},
        {"a line without its quotes, a quote inside", "quiz.txt",
         "\"One?\"\nTwo\n\" \"\n\" \"\n\"A \"B\" C\"\n" + bankTextOf(2).substr(bankTextOf(2).find("\"B\"")),
         "quiz.txt:2:1: each line of the bank is one text between double quotes\n"
         "quiz.txt:5:4: a text of the bank cannot hold a double quote\n"},
        {"no end record", "quiz.txt", bankTextOf(2).substr(0, bankTextOf(2).find("\"end\"")),
         "quiz.txt:23:1: the bank has no end record: 11 lines \"end\" after the last question\n"},
        {"a text too few", "quiz.txt", bankTextOf(2).substr(bankTextOf(2).find('\n') + 1),
         "quiz.txt:8:2: the right answer must be a, b or c, not 'Why.'\n"
         "quiz.txt:22:2: the bank holds 21 texts before its end record: 11 for each question, then 254 for the "
         "riddle pages if it brings them\n"},
        {"one question", "quiz.txt", bankTextOf(1),
         "quiz.txt:23:1: a quiz needs at least 2 questions; this one has 1\n"},
        {"CSV: a question of five lines, a short row", "quiz.csv",
         "question,a,b,c,answer,explanation\n"
         "\"One\nTwo\nThree\nFour\nFive\",a,b,c,a,x\n"
         "Short,row\n"
         "Fine?,a,b,c,\xC3\xA9,x\n",
         "quiz.csv:2:2: the question is 5 rows long; 4 fit\n"
         "quiz.csv:7:1: this row has 2 fields; a question has 6: the question, options a to c, the right answer and "
         "the explanation\n"
         "quiz.csv:8:13: the right answer must be a, b or c, not '\xC3\xA9'\n"},
    };
    for (const Case& c : cases) {
        // Passes over the CSV case alone, where GTEST_SKIP would end the test and lose the bank
        // text cases too.
        if (pc::hasCsvName(c.name) && !pc::csvBuilt()) continue;
        EXPECT_EQ(linesOf(c.name, c.bytes), c.lines) << c.what;
        // Even one problem withholds the whole bank.
        EXPECT_FALSE(readOwnBank(c.name, c.bytes).bank) << c.what;
    }
}

TEST(OwnBank, AQuizHoldsTwoToNinetyNineQuestions) {
    EXPECT_EQ(readOwnBank("quiz.txt", bankTextOf(2)).shape.questionCount, 2);
    const OwnBank most = readOwnBank("quiz.txt", bankTextOf(99));
    ASSERT_TRUE(most.bank);
    EXPECT_EQ(most.shape.questionCount, 99);
    // The end record stays in the items: 99 questions and the record make 100 groups of 11.
    EXPECT_EQ(most.bank->items.size(), 100u * 11u);
    EXPECT_EQ(linesOf("quiz.txt", bankTextOf(100)),
              "quiz.txt:1090:2: a quiz holds at most 99 questions; this is question 100\n");
}

// A cell's text laid out between words into the page's lines, a line break in it kept, the
// lines it leaves blank as the built-in bank's (one blank).
TEST(OwnBank, CsvTextsAreLaidOutInThePagesLines) {
    if (!pc::csvBuilt()) GTEST_SKIP() << "this build reads no CSV";
    // Covers a byte order mark, CRLF line ends, a comma and doubled quotes inside quoted fields,
    // and a letter given as " C ", which must come out as "c". The last row's explanation is empty
    // and still accepted.
    const std::string csv =
        "\xEF\xBB\xBFquestion,a,b,c,answer,explanation\r\n"
        "\"How many months of the year have 28 days, if you count them all?\",\"One, February\",\"Six\",\"All "
        "\"\"twelve\"\"\", C ,\"Every month has them.\r\nFebruary only stops there.\"\r\n"
        "Two?,a,b,c,a,\r\n";
    const OwnBank own = readOwnBank("quiz.csv", csv);
    ASSERT_TRUE(own.bank) << pc::problemLines("quiz.csv", csv, own.problems);
    const std::vector<std::string> first(own.bank->items.begin(), own.bank->items.begin() + 11);
    // The question breaks after "28", at 35 characters, because " days," would make 41 and 40 fit.
    // The explanation breaks where its cell does, though its first line has room left.
    EXPECT_EQ(first, (std::vector<std::string>{"How many months of the year have 28", "days, if you count them all?",
                                               " ", " ", "One, February", "Six", "All \"twelve\"", "c",
                                               "Every month has them.", "February only stops there.", " "}));
    EXPECT_FALSE(own.shape.riddlePages);
}

// The line colours switch at the same shares of the bank as at 26 and 37 of 38.
TEST(PageFlow, LineColoursSwitchAtTheSameSharesOfAnyBanksSize) {
    struct Case {
        int questions, third, fourth;
    };
    // The expected pages are the share rounded up: 26 * 10 / 38 is 6.8 and gives 7, 37 * 99 / 38
    // is 96.4 and gives 97. Rounding to the nearest would give 96 there, and page 1 instead of 2
    // for the third colour in a bank of two, where both switches fall on the last page.
    for (const Case& c : {Case{38, 26, 37}, Case{10, 7, 10}, Case{2, 2, 2}, Case{99, 68, 97}}) {
        EXPECT_EQ(snarlgate::colourSwitchPage(26, c.questions), c.third) << c.questions;
        EXPECT_EQ(snarlgate::colourSwitchPage(37, c.questions), c.fourth) << c.questions;
    }
}

}  // namespace
