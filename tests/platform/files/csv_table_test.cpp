// CSV as spreadsheets save it, read strictly, each field with its place in the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/csv_table.hpp"

namespace {

std::vector<std::vector<std::string>> texts(const pc::CsvTable& table) {
    std::vector<std::vector<std::string>> rows;
    for (const pc::CsvRow& row : table.rows) {
        rows.emplace_back();
        for (const pc::CsvField& field : row.fields) rows.back().push_back(field.text);
    }
    return rows;
}

// A table as LibreOffice's "Text CSV" export writes it with a byte-order mark: CR LF lines,
// a field quoted when it holds a comma, a quote or a line break, a quote inside written twice.
const std::string exported =
    "\xEF\xBB\xBF"
    "question,a,answer\r\n"
    "\"Paris, Rome or Oslo?\",\"The \"\"real\"\" one\",b\r\n"
    "\"Two lines\r\nin one cell\",x,\r\n"
    "\r\n"
    ",,\r\n";

TEST(CsvTable, ReadsASpreadsheetsExportWithItsQuotingAndLineBreaks) {
    if (!pc::csvBuilt()) GTEST_SKIP() << "this build reads no CSV";
    const pc::CsvTable table = pc::readCsv(exported);
    EXPECT_TRUE(table.mistakes.empty());
    EXPECT_EQ(texts(table), (std::vector<std::vector<std::string>>{{"question", "a", "answer"},
                                                                   {"Paris, Rome or Oslo?", "The \"real\" one", "b"},
                                                                   {"Two lines\r\nin one cell", "x", ""},
                                                                   {"", "", ""}}));
    // Each field where it begins: past the mark, at its opening quote.
    const pc::CsvRow& second = table.rows.at(1);
    EXPECT_EQ(second.at, exported.find("\"Paris"));
    EXPECT_EQ(second.fields.at(1).at, exported.find("\"The"));
    EXPECT_EQ(second.fields.at(2).at, exported.find(",b\r") + 1);
    EXPECT_EQ(table.rows.at(0).at, 3u);
    // Byte 5 of "The "real" one" is the first quote inside: two bytes of the file for one.
    EXPECT_EQ(pc::csvOffsetOf(exported, second.fields.at(1), 5), exported.find("\"\"real") + 2);
    EXPECT_EQ(pc::csvOffsetOf(exported, second.fields.at(1), 9), exported.find("l\"\" one") + 1);
}

TEST(CsvTable, SemicolonsSeparateWhenTheFirstLineHasMoreOfThem) {
    if (!pc::csvBuilt()) GTEST_SKIP() << "this build reads no CSV";
    EXPECT_EQ(texts(pc::readCsv("q;a;b\n1,5;x;y\n")),
              (std::vector<std::vector<std::string>>{{"q", "a", "b"}, {"1,5", "x", "y"}}));
}

// Strict: a stray quote is a mistake at its place, and costs only its own row.
TEST(CsvTable, AStrayQuoteIsAMistakeAndTheNextLineIsReadAfresh) {
    if (!pc::csvBuilt()) GTEST_SKIP() << "this build reads no CSV";
    struct Case {
        std::string text;
        std::string mistake;
        std::size_t at;
    };
    const std::vector<Case> cases{
        {"a,b\nsay \"hi\",c\nd,e\n", "a double quote inside a field that does not start with one", 8},
        {"a,b\n\"say \"hi\" now\",c\nd,e\n", "a double quote inside a quoted field must be written twice", 10},
    };
    for (const Case& c : cases) {
        const pc::CsvTable table = pc::readCsv(c.text);
        ASSERT_EQ(table.mistakes.size(), 1u) << c.text;
        EXPECT_EQ(table.mistakes[0].what, c.mistake);
        EXPECT_EQ(table.mistakes[0].at, c.at) << c.text;
        ASSERT_EQ(table.rows.size(), 3u) << c.text;
        EXPECT_TRUE(table.rows[1].broken);
        EXPECT_EQ(texts(table)[2], (std::vector<std::string>{"d", "e"}));
    }
    const pc::CsvTable open = pc::readCsv("a,b\n\"never ends,c\n");
    ASSERT_EQ(open.mistakes.size(), 1u);
    EXPECT_EQ(open.mistakes[0].what, "this quoted field never ends: its closing double quote is missing");
    EXPECT_EQ(open.mistakes[0].at, 4u);
    ASSERT_EQ(open.rows.size(), 2u);
    EXPECT_TRUE(open.rows[1].broken);
}

TEST(CsvTable, ANameSaysCsvByItsEndingInAnyCase) {
    EXPECT_TRUE(pc::hasCsvName("quiz.csv"));
    EXPECT_TRUE(pc::hasCsvName("/home/me/Quiz.CSV"));
    EXPECT_FALSE(pc::hasCsvName("quiz.txt"));
    EXPECT_FALSE(pc::hasCsvName("csv"));
}

}  // namespace
