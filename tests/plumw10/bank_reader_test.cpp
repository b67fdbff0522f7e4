// The bank reader's item rules, each on a small bank text of its own.
#include "bank_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "bank_facts.hpp"
#include "platform/errors.hpp"

namespace {

using plumtest::textsOf;
using plumwick::BankReader;
using plumwick::QuestionRecord;

// One read and the value it must give: a number through readNumber, a text through readText.
using Read = std::variant<int, std::string>;

// One bank text and the reads made on it in order. Each read starts where the one before stopped,
// so a case checks the separators between items as well as the values.
struct ItemCase {
    const char* rule;
    std::string bank;
    std::vector<Read> reads;
};

class BankItems : public ::testing::TestWithParam<ItemCase> {};

// The type held in each expected value picks the reader's method: an int calls readNumber and a
// string readText. For the bank 78,"fights, not hair.' the first read takes 78 and stops at the
// comma, and the second takes the open item, its own comma included, up to the line end.
TEST_P(BankItems, ReadAsTheItemRulesSay) {
    const ItemCase& c = GetParam();
    BankReader reader(c.bank);
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
        if (const int* number = std::get_if<int>(&c.reads[i])) {
            EXPECT_EQ(reader.readNumber(), *number) << "read " << i + 1;
        } else {
            EXPECT_EQ(reader.readText(), std::get<std::string>(c.reads[i])) << "read " << i + 1;
        }
    }
}

// Two pairs of cases mark the borders between rules. Trailing blanks stay in an item whose quote
// is never closed but are dropped from an unquoted one. An empty line is passed over when a new
// item is looked for, yet a comma promises an item on its own line, so "a", followed by a line end
// gives an empty text before "b".
INSTANTIATE_TEST_SUITE_P(
    Rules, BankItems,
    ::testing::Values(
        ItemCase{"a comma inside quotes belongs to the value",
                 "\"Black gold is oil,it is called 'black gold'.\",\"x\"\n",
                 {std::string("Black gold is oil,it is called 'black gold'."), std::string("x")}},
        ItemCase{"an item without its closing quote runs to the line end, apostrophe and blanks kept",
                 "\"Is a peanut a nut?'  \n\"next line\"\n",
                 {std::string("Is a peanut a nut?'  "), std::string("next line")}},
        ItemCase{"an unclosed item keeps a comma and stops at the line end",
                 "78,\"fights, not hair.'\n\"b\"",
                 {78, std::string("fights, not hair.'"), std::string("b")}},
        ItemCase{"unquoted items lose their trailing blanks, not the blanks inside",
                 "plain text  ,  two words \t\nlast",
                 {std::string("plain text"), std::string("two words"), std::string("last")}},
        ItemCase{"a blank between a number and its comma changes nothing",
                 "5 ,\"Which word?\"\n",
                 {5, std::string("Which word?")}},
        ItemCase{"numbers take a minus sign and fill 16 bits", "-99,32767,-32768,007\n", {-99, 32767, -32768, 7}},
        ItemCase{"the end of a line ends the item and the next read takes the next line",
                 "1,\"one\"\n\"two\"\nthree",
                 {1, std::string("one"), std::string("two"), std::string("three")}},
        ItemCase{"blanks after a closing quote and before the next item are passed over",
                 "\t \"a\"   ,   \"b\"  \n",
                 {std::string("a"), std::string("b")}},
        ItemCase{"blank lines hold no item", "\"a\"\n\n   \n\"b\"\n", {std::string("a"), std::string("b")}},
        ItemCase{"a carriage return before the line feed is part of the line end",
                 "\"open item\r\n\"b\"\r\nc\r\n",
                 {std::string("open item"), std::string("b"), std::string("c")}},
        ItemCase{"after a comma the item is on the same line, even when nothing is left of it",
                 "\"a\",\n\"b\"",
                 {std::string("a"), std::string(""), std::string("b")}},
        ItemCase{"an empty quoted item is an empty text", "\"\",x", {std::string(""), std::string("x")}}));

// A bank on which one read must throw, with the exact message and the place the error has to
// carry.
struct FailureCase {
    const char* why;
    std::string bank;
    int numbersFirst;  // readNumber calls that succeed before the failing read
    bool failingReadIsNumber;
    std::string machineText;
    // The name of the reader's method that was called, so the same message can come with either
    // name: "Out of DATA" is expected from both.
    std::string place;
};

class BankFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(BankFailures, GoToTheFatalPath) {
    const FailureCase& c = GetParam();
    BankReader reader(c.bank);
    // These reads stand outside the try block, so an error in one of them fails the test instead
    // of passing for the expected one.
    for (int i = 0; i < c.numbersFirst; ++i) reader.readNumber();
    try {
        if (c.failingReadIsNumber) {
            reader.readNumber();
        } else {
            reader.readText();
        }
        // Reached only when the read did not throw; without it a read that wrongly gave a value
        // would pass unseen.
        ADD_FAILURE() << "the read gave a value";
    } catch (const pc::FatalError& error) {
        EXPECT_EQ(std::string(error.what()), c.machineText);
        EXPECT_EQ(error.place(), c.place);
    }
}

// 32768 is one past the largest number accepted, 32767, and gives "Overflow", while 12a is not a
// number at all and gives "Syntax error". In the second case both numbers are read first; the
// blank lines left hold no item, so the next read runs out instead of giving an empty text.
INSTANTIATE_TEST_SUITE_P(
    Errors, BankFailures,
    ::testing::Values(FailureCase{"an empty bank", "", 0, true, "Out of DATA", "readNumber"},
                      FailureCase{"past the last item, trailing blank lines included", "1,2\n\n  \n", 2, false,
                                  "Out of DATA", "readText"},
                      FailureCase{"a text where a number stands", "\"12\"", 0, true, "Syntax error", "readNumber"},
                      FailureCase{"letters where a number stands", "12a", 0, true, "Syntax error", "readNumber"},
                      FailureCase{"a number too big for 16 bits", "32768", 0, true, "Overflow", "readNumber"},
                      FailureCase{"more than blanks after a closing quote", "\"a\" b,\"c\"", 0, false, "Syntax error",
                                  "readText"}));

// Two records between a glyph line and the end record, as the real bank lays them out.
const std::string smallBank =
    "128,192,192,224,240,240,248,252,252,254,255,252,216,24,12,12\n"
    "1,\"First?\"\n\"A1\"\n\"B1\"\n\"C1\"\n\"D1\"\n\"b\"\n\"Because.\"\n"
    "2 ,\"Second, with a comma?'\n\"A2\"\n\"B2\"\n\"C2\"\n\"D2\"\n\"d\"\n\"Since, and so on.\"\n"
    "-99,\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\"\n";

// restartBank passes over the sixteen glyph numbers, so the first record read is question 1. The
// same record object is used for every read, so a field that readRecord failed to set would still
// show the previous question's text.
TEST(BankRecords, ReadInFieldOrderUpToTheEndRecord) {
    BankReader reader(smallBank);
    reader.restartBank();
    QuestionRecord record;
    reader.readRecord(record);
    EXPECT_EQ(record.number, 1);
    EXPECT_EQ(textsOf(record), (std::vector<std::string>{"First?", "A1", "B1", "C1", "D1", "b", "Because."}));

    // This record has a blank before its first comma and a question with no closing quote, so the
    // question keeps its comma and apostrophe and ends with the line.
    reader.readRecord(record);
    EXPECT_EQ(record.number, 2);
    EXPECT_EQ(record.question, "Second, with a comma?'");
    EXPECT_EQ(record.explanation, "Since, and so on.");

    // The end record takes its number and seven texts; the eighth stays unread.
    reader.readRecord(record);
    EXPECT_EQ(record.number, plumwick::endRecordNumber);
    EXPECT_EQ(textsOf(record), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
    EXPECT_EQ(reader.readText(), "h");
    // The eighth text was the bank's last item, so a further record already fails at its number.
    EXPECT_THROW(reader.readRecord(record), pc::FatalError);
}

// The two ways back differ in where they land: rewindBank at the first glyph number, restartBank
// behind the glyph at the first question.
TEST(BankRecords, RewindGoesBackToTheGlyphAndRestartToTheFirstQuestion) {
    BankReader reader(smallBank);
    QuestionRecord record;
    reader.restartBank();
    reader.readRecord(record);
    reader.readRecord(record);

    reader.rewindBank();
    EXPECT_EQ(reader.readNumber(), 128);
    EXPECT_EQ(reader.readNumber(), 192);

    // From anywhere, even the middle of the glyph line, a restart lands on question 1.
    reader.restartBank();
    // Two glyph numbers have been read by now. A restart that skipped sixteen items from here,
    // instead of from the start, would take the 14 left, then 1 and "First?", and leave the reader
    // at "A1".
    reader.readRecord(record);
    EXPECT_EQ(record.number, 1);
    EXPECT_EQ(record.question, "First?");
}

TEST(BankRecords, ARewindAfterAReadThatStoppedOnACommaStartsAfreshAtTheFirstItem) {
    // A bank opening with a blank line: a rewind that kept "an item follows the comma" would
    // read that empty line as an item.
    BankReader reader("\n7,8\n9\n");
    // Reading 7 stops at the comma, which leaves the reader expecting an item on the same line;
    // the rewind has to clear that as well as the position.
    EXPECT_EQ(reader.readNumber(), 7);
    reader.rewindBank();
    EXPECT_EQ(reader.readNumber(), 7);
    // Reading on to 8 and 9 shows that the comma and the line end still work as separators after
    // the rewind.
    EXPECT_EQ(reader.readNumber(), 8);
    EXPECT_EQ(reader.readNumber(), 9);
}

// Padding brings the question to 142 characters and each option to 67, and never cuts. The answer
// stays a bare letter and the explanation keeps its length.
TEST(PadRecord, BlankFillsTheQuestionAndOptionsOnly) {
    QuestionRecord record;
    record.number = 6;
    record.question = "What is black gold?";
    record.optionA = "Gold that is painted black.";
    record.optionB = std::string(67, 'b');  // already as wide as the field
    record.optionC = std::string(70, 'c');  // wider: left as it is
    record.optionD = "Oil";
    record.answer = "d";
    record.explanation = "Black gold is oil.";
    plumwick::padRecord(record);

    // Each expected text is the original plus the blanks that fill its field: 19 characters and
    // 123 blanks make 142, 27 and 40 make 67, and "Oil" takes 64.
    EXPECT_EQ(textsOf(record), (std::vector<std::string>{"What is black gold?" + std::string(142 - 19, ' '),
                                                         "Gold that is painted black." + std::string(67 - 27, ' '),
                                                         std::string(67, 'b'), std::string(70, 'c'),
                                                         "Oil" + std::string(64, ' '), "d", "Black gold is oil."}));
    EXPECT_EQ(record.number, 6);

    // A question wider than its 142 characters, on a record that has been padded once already: it
    // comes back unchanged.
    record.question = std::string(150, 'q');
    plumwick::padRecord(record);
    EXPECT_EQ(record.question, std::string(150, 'q'));
}

}  // namespace
