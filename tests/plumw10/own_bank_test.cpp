// A quiz of the player's own: read from the bank text or CSV, checked with every problem at
// its place, laid out as the built-in bank is; the built-in bank's own file reads as the
// built-in bank.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bank_text.hpp"
#include "final_rating.hpp"
#include "own_bank.hpp"
#include "platform/csv_table.hpp"
#include "platform/file_problems.hpp"

namespace {

using plumwick::OwnBank;
using plumwick::QuestionBank;
using plumwick::QuestionRecord;
using plumwick::readOwnBank;

// Binary mode hands the reader the file's bytes as they stand, CR LF pairs included. A file that
// can't be opened leaves the stream empty; the EXPECT then records a failure naming the file, but
// the caller still goes on with empty bytes.
std::string example(const std::string& name) {
    std::ifstream in(std::string(PCQUIZ_TEST_DATA) + "/../../../docs/quiz/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_FALSE(bytes.str().empty()) << "no example " << name;
    return bytes.str();
}

// The bank is taken by value because reading moves it on from record to record: the caller's bank
// stays at its first question and can be read again, as the built-in one is on both turns of the
// first test's loop.
std::vector<QuestionRecord> recordsOf(QuestionBank bank) {
    std::vector<QuestionRecord> records;
    // The loop runs one past the question count to take in the end record too, so a bank of 2
    // questions gives 3 records.
    for (int i = 0; i <= bank.questionCount(); ++i) {
        records.emplace_back();
        bank.readRecord(records.back());
    }
    return records;
}

// With the number turned into text, a whole record compares as one list of strings, and gtest
// prints both lists when they differ.
std::vector<std::string> textsOf(const QuestionRecord& r) {
    return {std::to_string(r.number), r.question, r.optionA, r.optionB, r.optionC, r.optionD, r.answer, r.explanation};
}

// Reads the bytes and keeps just the problems, as the text a user would see. The file name matters
// twice: it tells a CSV from a bank text and it begins each expected line.
std::string linesOf(const std::string& name, const std::string& bytes) {
    return pc::problemLines(name, bytes, readOwnBank(name, bytes).problems);
}

// A bank text of `count` questions, each a short one with its right answer "a".
std::string bankTextOf(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += std::to_string(n) + ",\"Question " + std::to_string(n) +
                "?\"\n\"A\"\n\"B\"\n\"C\"\n\"D\"\n\"a\"\n\"Why.\"\n";
    return text + "-99\n";
}

TEST(OwnBank, TheBuiltInBanksOwnFileReadsAsTheBuiltInBankWithOrWithoutItsPointerRows) {
    const QuestionBank builtIn = QuestionBank::builtIn();
    const std::string withRows(plumwickBankText);
    // Cuts the first line, the pointer's shape. The glyph must still equal the built-in one below,
    // so a bank without that line gets the built-in shape.
    const std::string withoutRows = withRows.substr(withRows.find('\n') + 1);
    for (const std::string& text : {withRows, withoutRows}) {
        const OwnBank own = readOwnBank("questions.txt", text);
        // Must stop the test here: the lines below dereference the bank, which is empty when the
        // file has problems.
        ASSERT_TRUE(own.bank) << pc::problemLines("questions.txt", text, own.problems);
        EXPECT_EQ(own.bank->pointerGlyph(), builtIn.pointerGlyph());
        const std::vector<QuestionRecord> read = recordsOf(*own.bank), expected = recordsOf(builtIn);
        // 88 questions and the end record.
        ASSERT_EQ(read.size(), 89u);
        for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(textsOf(read[i]), textsOf(expected[i])) << i;
    }
}

// The two shipped examples are one quiz of 10 questions: the CSV's long texts come laid out
// as the bank text's.
TEST(OwnBank, TheCsvExampleAndTheBankTextExampleAreOneQuiz) {
    if (!pc::csvBuilt()) GTEST_SKIP() << "this build reads no CSV";
    const OwnBank csv = readOwnBank("plumw10-quiz.csv", example("plumw10-quiz.csv"));
    const OwnBank text = readOwnBank("plumw10-quiz.txt", example("plumw10-quiz.txt"));
    ASSERT_TRUE(csv.bank && text.bank);
    EXPECT_EQ(csv.questionCount, 10);
    const std::vector<QuestionRecord> fromCsv = recordsOf(*csv.bank), fromText = recordsOf(*text.bank);
    ASSERT_EQ(fromCsv.size(), fromText.size());
    for (std::size_t i = 0; i < fromCsv.size(); ++i) {
        // The bank text has no double quotes: the CSV's quoted title is in single ones there.
        std::vector<std::string> csvTexts = textsOf(fromCsv[i]);
        for (std::string& t : csvTexts)
            for (char& c : t)
                if (c == '"') c = '\'';
        EXPECT_EQ(csvTexts, textsOf(fromText[i])) << i;
    }
}

// Every problem of the file at once, one a line, at its place.
TEST(OwnBank, EachProblemIsToldAtItsPlaceInTheAuthorsTerms) {
    // `what` labels a failure, `name` sets the format by its ending, and `lines` is the complete
    // report, so an extra, missing or reordered problem fails the case.
    struct Case {
        const char* what;
        std::string name, bytes, lines;
    };
    // One word with no blank to break at, so the layout can't make it fit by moving words.
    const std::string longText(150, 'x');
    const std::vector<Case> cases{
        {"a wrong letter and a missing question", "quiz.txt",
         "1,\"One?\"\n\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"e\"\n\"x\"\n"
         "3,\"Three?\"\n\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"a\"\n\"x\"\n-99\n",
         "quiz.txt:6:2: the right answer must be a, b, c or d, not 'e'\n"
         "quiz.txt:8:1: question 2 is missing\n"},
        {"numbers out of order, no end record", "quiz.txt",
         "1,\"One?\"\n\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"a\"\n\"x\"\n"
         "1,\"Again?\"\n\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"b\"\n\"x\"\n",
         "quiz.txt:8:1: the questions are numbered 1, 2, 3 and so on in order: this is question 2, not 1\n"
         "quiz.txt:15:1: the bank has no end record: a line -99 after the last question\n"},
        {"a text where a number should be", "quiz.txt",
         "1,\"One?\"\n\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"a\"\n\"x\"\n\"extra\"\n-99\n",
         "quiz.txt:8:1: question 2 should begin here with its number, not 'extra'\n"},
        {"texts too long for their rows, an empty option", "quiz.txt",
         "1,\"" + longText + "\"\n\"a\"\n\"\"\n\"c\"\n\"" + std::string(70, 'o') + "\"\n\"a\"\n\"" +
             std::string(100, 'e') + " " + std::string(70, 'e') +
             "\"\n2,\"Two?\"\n\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"a\"\n\"x\"\n-99\n",
         "quiz.txt:1:4: the question is 3 rows long; 2 fit\n"
         "quiz.txt:3:2: option b is empty\n"
         "quiz.txt:5:2: option d is 70 characters long; 67 fit\n"
         "quiz.txt:7:2: the explanation is 3 rows long; 2 fit\n"},
        {"characters the screen cannot show", "quiz.txt",
         "1,\"S\xC3\xA3o Paulo or \xE2\x80\x9CRio\xE2\x80\x9D?\"\n\"a@b\"\n\"b\"\n\"c\"\n\"d\"\n\"a\"\n\"x\"\n"
         "2,\"Two?\"\n\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"a\"\n\"x\"\n-99\n",
         "quiz.txt:1:5: '\xC3\xA3' is not in the PC's character set; 'a' is the nearest it has\n"
         "quiz.txt:1:17: '\xE2\x80\x9C' is not in the PC's character set; '\"' is the nearest it has\n"
         "quiz.txt:1:21: '\xE2\x80\x9D' is not in the PC's character set; '\"' is the nearest it has\n"
         "quiz.txt:2:3: '@' shows as the mouse pointer's arrow on this screen; 'at' is the nearest\n"},
        {"pointer rows of the wrong count", "quiz.txt", "1,2,3,4\n" + bankTextOf(2),
         "quiz.txt:1:1: the pointer's shape is 16 numbers, one a row of its pixels; this line has 4\n"},
        {"one question", "quiz.txt", bankTextOf(1),
         "quiz.txt:9:1: a quiz needs at least 2 questions; this one has 1\n"},
        {"something after the end record", "quiz.txt", bankTextOf(2) + "3,\"More?\"\n",
         "quiz.txt:16:1: nothing may follow the end record (-99)\n"},
        {"CSV: a stray quote, a short row, a wrong letter, a field too many", "quiz.csv",
         "question,a,b,c,d,answer,explanation\r\n"
         "Say \"cheese\",a,b,c,d,a,x\r\n"
         "Short,row\r\n"
         "\"Which, then?\",a,b,c,d,E,x\r\n"
         "Fine?,a,b,c,d,a,x,more\r\n",
         "quiz.csv:2:5: a double quote inside a field that does not start with one\n"
         "quiz.csv:3:1: this row has 2 fields; a question has 7: the question, options a to d, the right answer "
         "and the explanation\n"
         "quiz.csv:4:24: the right answer must be a, b, c or d, not 'E'\n"
         "quiz.csv:5:19: a question has 7 fields; this row has more\n"},
        {"CSV: a quoted field that never ends", "quiz.csv", "One?,a,b,c,d,a,x\n\"Two?,a,b,c,d,a,x\n",
         "quiz.csv:2:1: this quoted field never ends: its closing double quote is missing\n"},
    };
    for (const Case& c : cases) {
        // Passes over the CSV cases alone; a GTEST_SKIP here would drop the bank text cases with
        // them.
        if (pc::hasCsvName(c.name) && !pc::csvBuilt()) continue;
        EXPECT_EQ(linesOf(c.name, c.bytes), c.lines) << c.what;
        // A single problem is enough to withhold the bank, so a caller can't play a partly read
        // quiz.
        EXPECT_FALSE(readOwnBank(c.name, c.bytes).bank) << c.what;
    }
}

TEST(OwnBank, AQuizHoldsTwoToNinetyNineQuestions) {
    EXPECT_EQ(readOwnBank("quiz.txt", bankTextOf(2)).bank->questionCount(), 2);
    const OwnBank most = readOwnBank("quiz.txt", bankTextOf(99));
    ASSERT_TRUE(most.bank);
    EXPECT_EQ(most.bank->questionCount(), 99);
    EXPECT_EQ(linesOf("quiz.txt", bankTextOf(100)),
              "quiz.txt:694:1: a quiz holds at most 99 questions; this is question 100\n");
}

// A table as LibreOffice saves it: a byte-order mark, CR LF, quotes around a field with a
// comma, a quote written twice, a line break inside a cell (the explanation's second row).
TEST(OwnBank, CsvAsASpreadsheetSavesItReadsIntoLaidOutRecords) {
    if (!pc::csvBuilt()) GTEST_SKIP() << "this build reads no CSV";
    const std::string csv =
        "\xEF\xBB\xBFquestion,a,b,c,d,answer,explanation\r\n"
        "\"Rome, Paris or Oslo?\",Rome,Paris,\"The \"\"capital\"\"\",Oslo,B ,\"First row.\r\nSecond row.\"\r\n"
        ",,,,,,\r\n"
        "Two?,a,b,c,d,a,\r\n";
    const OwnBank own = readOwnBank("quiz.csv", csv);
    ASSERT_TRUE(own.bank) << pc::problemLines("quiz.csv", csv, own.problems);
    const std::vector<QuestionRecord> records = recordsOf(*own.bank);
    // Two questions and the end record: neither the heading row nor the row of bare commas counts
    // as a question.
    ASSERT_EQ(records.size(), 3u);
    // The answer cell "B " comes out as "b", trimmed and in lower case. "First row." has 10
    // characters, so 70 blanks fill its row of 80 and the text after the line break starts the
    // next row.
    EXPECT_EQ(textsOf(records[0]),
              (std::vector<std::string>{"1", "Rome, Paris or Oslo?", "Rome", "Paris", "The \"capital\"", "Oslo", "b",
                                        "First row." + std::string(70, ' ') + "Second row."}));
    // An explanation may be empty, unlike an option, which the problem cases above refuse.
    EXPECT_EQ(records[1].explanation, "");
    EXPECT_EQ(records[2].number, plumwick::endRecordNumber);
}

// Printed after its number's five columns, a question breaks at column 80 between words; an
// explanation breaks between words and keeps column 80 blank.
TEST(OwnBank, LongTextsArePaddedToBreakBetweenWords) {
    const std::string words =
        "Which of these words would break across the end of the first row if they were not padded here?";
    // Guards the sample itself. Index 74 is the last cell of the question's first row (80 - 5 = 75
    // characters) and 79 the last of the explanation's. "were" covers 73 to 76 and "not" 78 to 80,
    // so each crosses an end; a reworded sample that didn't would prove nothing.
    ASSERT_TRUE(words[74] != ' ' && words[75] != ' ' && words[79] != ' ') << "the words must cross the rows' ends";
    const std::string text = "1,\"" + words + "\"\n\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"a\"\n\"" + words +
                             "\"\n2,\"Two?\"\n\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"a\"\n\"x\"\n-99\n";
    const OwnBank own = readOwnBank("quiz.txt", text);
    ASSERT_TRUE(own.bank) << pc::problemLines("quiz.txt", text, own.problems);
    // A copy that can change, since readRecord moves the bank on and `own` is const.
    QuestionBank bank = *own.bank;
    QuestionRecord r;
    bank.readRecord(r);
    // Shrinks each run of blanks to one, which undoes the padding. The comparison with `words`
    // works because the sample has no double blanks of its own.
    const auto collapsed = [](std::string t) {
        for (std::size_t at; (at = t.find("  ")) != std::string::npos;) t.erase(at, 1);
        return t;
    };
    // "were" has moved from index 73 to 75, the first cell of the second row, leaving blanks
    // before it.
    EXPECT_EQ(r.question[74], ' ');
    EXPECT_NE(r.question[75], ' ');
    EXPECT_EQ(collapsed(r.question), words);
    // "not" has moved from 78 to 80, so column 80 of the first row stays blank.
    EXPECT_EQ(r.explanation[79], ' ');
    EXPECT_NE(r.explanation[80], ' ');
    EXPECT_EQ(collapsed(r.explanation), words);
}

// More than 50 answers of 88 earn a rating: the same share of any bank's size.
TEST(FinalRating, EnoughAnswersAreTheSameShareOfAnyBanksSize) {
    struct Case {
        int questions, tooFew, enough;
    };
    // The bound is 50/88 of the questions, to be exceeded: 5.68 of 10 makes 6 the first enough,
    // 56.25 of 99 makes 57, and 1.14 of 2 means both must be answered.
    for (const Case& c : {Case{2, 1, 2}, Case{10, 5, 6}, Case{88, 50, 51}, Case{99, 56, 57}}) {
        EXPECT_FALSE(plumwick::enoughForRating(c.tooFew, c.questions)) << c.questions;
        EXPECT_TRUE(plumwick::enoughForRating(c.enough, c.questions)) << c.questions;
    }
}

}  // namespace
