// The embedded question bank, read through the program's own reader: the layout facts the
// pages rely on (numbering, answer letters, widths, pre-wrapping, characters) and the records
// the quiz keeps as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "answer_key.hpp"
#include "bank_facts.hpp"
#include "bank_reader.hpp"
#include "bank_text.hpp"
#include "platform/errors.hpp"

namespace {

using plumtest::textsOf;
using plumwick::BankReader;
using plumwick::QuestionRecord;

constexpr int questionCount = 88;
constexpr int screenColumns = 80;
constexpr int numberPrefixLength = 5;  // "##.  " before the question

struct Bank {
    std::array<int, 16> glyph{};
    std::vector<QuestionRecord> records;  // the 88 questions
    QuestionRecord endRecord;
};

Bank readWholeBank() {
    Bank bank;
    BankReader reader(plumwickBankText);
    for (int& row : bank.glyph) row = reader.readNumber();
    for (int i = 0; i < questionCount; ++i) {
        QuestionRecord record;
        reader.readRecord(record);
        bank.records.push_back(record);
    }
    reader.readRecord(bank.endRecord);
    EXPECT_EQ(reader.readText(), "h") << "the end record's eighth text";
    EXPECT_THROW(reader.readText(), pc::FatalError) << "nothing may follow the end record";
    return bank;
}

const Bank& bank() {
    static const Bank whole = readWholeBank();
    return whole;
}

const QuestionRecord& question(int number) { return bank().records.at(static_cast<std::size_t>(number - 1)); }

std::vector<std::string> optionsOf(const QuestionRecord& r) { return {r.optionA, r.optionB, r.optionC, r.optionD}; }

// Where a text printed from `startColumn` of an 80-column row runs on to the next row, the
// break must fall between words: the last cell of the row and the first of the next are not
// both letters of one word, and the next row does not open with a leftover blank.
void expectWrappedBetweenWords(const std::string& text, int startColumn, const std::string& what) {
    const std::size_t firstRowLength = static_cast<std::size_t>(screenColumns - startColumn + 1);
    if (text.size() <= firstRowLength) return;
    const char lastOfRow = text[firstRowLength - 1];
    const char firstOfNext = text[firstRowLength];
    EXPECT_FALSE(lastOfRow != ' ' && firstOfNext != ' ')
        << what << " splits a word at the row break: \"" << text.substr(firstRowLength - 10, 20) << "\"";
    EXPECT_NE(firstOfNext, ' ') << what << " starts its second row with a blank";
}

TEST(EmbeddedBank, OpensWithThePointerGlyph) {
    EXPECT_EQ(bank().glyph,
              (std::array<int, 16>{128, 192, 192, 224, 240, 240, 248, 252, 252, 254, 255, 252, 216, 24, 12, 12}));
}

TEST(EmbeddedBank, HoldsQuestions1To88InOrderThenTheEndRecord) {
    for (int i = 0; i < questionCount; ++i) EXPECT_EQ(question(i + 1).number, i + 1);
    const QuestionRecord& end = bank().endRecord;
    EXPECT_EQ(end.number, -99);
    EXPECT_EQ(textsOf(end), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
}

TEST(EmbeddedBank, EachAnswerIsALetterAToDAndEachLetterIsUsed15To30Times) {
    std::map<std::string, int> uses;
    for (const QuestionRecord& r : bank().records) {
        EXPECT_TRUE(r.answer == "a" || r.answer == "b" || r.answer == "c" || r.answer == "d")
            << "question " << r.number << " has answer \"" << r.answer << "\"";
        ++uses[r.answer];
    }
    for (const std::string letter : {"a", "b", "c", "d"}) {
        EXPECT_GE(uses[letter], 15) << letter;
        EXPECT_LE(uses[letter], 30) << letter;
    }
}

// The right letter of every question, ten questions a text. The tests that play the quiz take
// their letters from the bank (bank_facts.hpp); this key is the one place that writes them
// down, so that an answer edited in the bank fails here, once, naming the question.
TEST(EmbeddedBank, AnswersAreThoseOfTheAnswerKey) {
    std::vector<std::string> answers;
    for (const QuestionRecord& r : bank().records) answers.push_back(r.answer);
    EXPECT_TRUE(
        support::matchesAnswerKey(answers, {"bdcaadcbcd", "adcbcbdcad", "bacbbbdbcc", "ddabdbcaca", "dbdacaacdb",
                                            "accbadcadb", "bdcaacdbdc", "adbcacabad", "abdbcadc"}));
    // A bank that differs from its key says where, as an edited answer shows.
    const ::testing::AssertionResult edited = support::matchesAnswerKey({"b", "c", "a"}, {"bda"});
    EXPECT_FALSE(edited);
    EXPECT_NE(std::string(edited.message()).find("question 2's answer changed from d to c\n"), std::string::npos)
        << edited.message();
}

TEST(EmbeddedBank, TextsFitTheirFieldsOnTheScreen) {
    for (const QuestionRecord& r : bank().records) {
        EXPECT_LE(r.question.size(), 137u) << "question " << r.number;
        for (const std::string& option : optionsOf(r)) EXPECT_LE(option.size(), 65u) << "question " << r.number;
        EXPECT_LE(r.explanation.size(), 158u) << "question " << r.number;
        for (const std::string& text : optionsOf(r)) EXPECT_FALSE(text.empty()) << "question " << r.number;
        EXPECT_FALSE(r.question.empty()) << "question " << r.number;
        EXPECT_FALSE(r.explanation.empty()) << "question " << r.number;
    }
}

TEST(EmbeddedBank, LongTextsArePreWrappedBetweenWords) {
    for (const QuestionRecord& r : bank().records) {
        const std::string which = "question " + std::to_string(r.number);
        expectWrappedBetweenWords(r.question, numberPrefixLength + 1, which);
        expectWrappedBetweenWords(r.explanation, 1, which + "'s explanation");
    }
}

TEST(EmbeddedBank, HoldsOnlyPrintableCharactersAndNoPointerCharacter) {
    // The whole text, so that no line outside the items hides a stray character either.
    for (std::size_t i = 0; i < plumwickBankText.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(plumwickBankText[i]);
        EXPECT_TRUE(c == '\n' || (c >= 32 && c < 127)) << "character " << int(c) << " at offset " << i;
    }
    for (const QuestionRecord& r : bank().records) {
        std::vector<std::string> texts = optionsOf(r);
        texts.insert(texts.end(), {r.question, r.answer, r.explanation});
        for (const std::string& text : texts) {
            // Character 64 shows as the pointer's arrow on the quiz's screen.
            EXPECT_EQ(text.find('@'), std::string::npos) << "question " << r.number << ": " << text;
            EXPECT_EQ(text.find('"'), std::string::npos) << "question " << r.number << ": " << text;
        }
    }
}

// The bank is written in British English: a few American forms that slip in most easily, as
// whole lower-case words (proper names such as "New York Harbor" keep their own spelling).
TEST(EmbeddedBank, UsesBritishSpelling) {
    const std::vector<std::string> americanForms{"percent",   "color",    "colors",   "center", "centers", "meter",
                                                 "meters",    "liter",    "liters",   "gray",   "harbor",  "neighbor",
                                                 "neighbors", "favorite", "aluminum", "mold",   "theater", "fiber"};
    for (const QuestionRecord& r : bank().records) {
        std::vector<std::string> texts = optionsOf(r);
        texts.insert(texts.end(), {r.question, r.explanation});
        for (const std::string& text : texts) {
            std::string word;
            for (std::size_t i = 0; i <= text.size(); ++i) {
                if (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
                    word += text[i];
                    continue;
                }
                EXPECT_EQ(std::count(americanForms.begin(), americanForms.end(), word), 0)
                    << "question " << r.number << ": \"" << word << "\" in " << text;
                word.clear();
            }
        }
    }
}

TEST(EmbeddedBank, KeepsQuestion6AsTheExampleRecord) {
    EXPECT_EQ(textsOf(question(6)),
              (std::vector<std::string>{
                  "What is black gold?", "Gold that is painted black.", "Gold that is still in an unrefined state.",
                  "Gold obtained on the black market.", "Oil", "d",
                  "Black gold is oil,it is called 'black gold' because of its precious nature."}));
}

TEST(EmbeddedBank, KeepsTheItemsThatEndAtTheLineEnd) {
    const QuestionRecord& eight = question(8);
    EXPECT_NE(eight.question.find("Bluey"), std::string::npos) << eight.question;
    EXPECT_EQ(eight.optionA, "The name 'Bluey' relates to them getting into fights, not hair.'");
    EXPECT_NE(eight.answer, "a") << "the fights option is a wrong one";
    EXPECT_EQ(question(78).question, "Is a peanut a nut?'");

    // A line with an odd number of double quotes holds an item left open to the line end.
    int openItems = 0;
    std::istringstream lines{std::string(plumwickBankText)};
    for (std::string line; std::getline(lines, line);)
        if (std::count(line.begin(), line.end(), '"') % 2 == 1) ++openItems;
    EXPECT_GE(openItems, 5);
}

// Texts that were once true only in the usual reading, or made a wrong option partly true:
// each keeps the words that make it exact and none of those that overstated it.
TEST(EmbeddedBank, KeepsItsFactsExact) {
    const struct {
        int number;
        std::string QuestionRecord::*field;
        const char* kept;  // nullptr: nothing asked for
        const char* gone;  // nullptr: nothing ruled out
    } texts[] = {
        // Gallium and caesium melt on a hot day.
        {7, &QuestionRecord::explanation, "ordinary room temperature", nullptr},
        // Newborn bats of many kinds keep their eyes shut for a while: a wrong option about
        // young bats would be partly right.
        {20, &QuestionRecord::optionB, nullptr, "baby"},
        // A free ball can take a break past 147.
        {39, &QuestionRecord::explanation, "maximum break of 147", "top break"},
        // At about 1.69 m he was at or a little above the average of his day.
        {55, &QuestionRecord::explanation, "a little above", "average for a Frenchman"},
    };
    for (const auto& t : texts) {
        const std::string& text = question(t.number).*t.field;
        if (t.kept) {
            EXPECT_NE(text.find(t.kept), std::string::npos) << "question " << t.number << ": " << text;
        }
        if (t.gone) {
            EXPECT_EQ(text.find(t.gone), std::string::npos) << "question " << t.number << ": " << text;
        }
    }
}

TEST(EmbeddedBank, Record5OpensWithABlankBeforeItsComma) {
    const std::string_view text = plumwickBankText;
    EXPECT_NE(text.find("\n5 ,\""), std::string_view::npos);
    EXPECT_EQ(question(5).number, 5);
}

}  // namespace
