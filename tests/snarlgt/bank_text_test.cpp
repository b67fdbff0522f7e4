// The built-in bank, read through the quiz's own reader, against the layout the pages rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "answer_key.hpp"
#include "bank_reader.hpp"
#include "platform/errors.hpp"
#include "question_page.hpp"
#include "state.hpp"

extern const std::string_view snarlgateBankText;

namespace snarlgate {
namespace {

constexpr int questionCount = 38;
constexpr int riddleLineCount = 254;
constexpr int itemCount = 683;

struct ReadBank {
    std::vector<TrickQuestion> questions;
    std::vector<std::string> riddle;     // the 254 riddle lines
    std::vector<std::string> endRecord;  // the last 11 items
};

// Reads the whole bank as the quiz does: 38 records, 254 lines, then the end record.
ReadBank readWholeBank() {
    TextBank bank = loadBank(snarlgateBankText);
    ReadBank read;
    for (int q = 0; q < questionCount; ++q) read.questions.push_back(readTrickQuestion(bank));
    for (int line = 0; line < riddleLineCount; ++line) read.riddle.push_back(readItem(bank));
    for (int item = 0; item < 11; ++item) read.endRecord.push_back(readItem(bank));
    return read;
}

// The riddle's text pages: lines 16 + 17 (p - 1) to 16 + 17 p - 1, p from 1.
std::vector<std::string> textPage(const ReadBank& bank, int page) {
    const auto first = bank.riddle.begin() + 16 + 17 * (page - 1);
    return {first, first + 17};
}

bool isBlank(const std::string& item) { return item.find_first_not_of(' ') == std::string::npos; }

TEST(BankText, HoldsExactly683ItemsAndNothingPastTheEndRecord) {
    TextBank bank = loadBank(snarlgateBankText);
    EXPECT_EQ(bank.items.size(), static_cast<std::size_t>(itemCount));
    for (int i = 0; i < itemCount; ++i) readItem(bank);
    EXPECT_THROW(readItem(bank), pc::FatalError);
}

TEST(BankText, EveryItemIsPrintableSevenBitAndBlanksAreOneSpaceBarTwoOfTwo) {
    TextBank bank = loadBank(snarlgateBankText);
    int twoSpaceItems = 0;
    for (std::size_t i = 0; i < bank.items.size(); ++i) {
        const std::string& item = bank.items[i];
        for (char c : item) EXPECT_TRUE(c >= 32 && c < 127) << "item " << i + 1 << ": " << item;
        EXPECT_LE(item.size(), 41u) << "item " << i + 1;
        if (isBlank(item)) {
            EXPECT_GE(item.size(), 1u) << "item " << i + 1 << " is empty";
            EXPECT_LE(item.size(), 2u) << "item " << i + 1;
            if (item.size() == 2) ++twoSpaceItems;
        }
    }
    EXPECT_EQ(twoSpaceItems, 2);
}

TEST(BankText, QuestionRecordsKeepToTheirLengthsAndAnswerLetters) {
    const ReadBank bank = readWholeBank();
    std::map<std::string, int> answers;
    for (int q = 1; q <= questionCount; ++q) {
        const TrickQuestion& r = bank.questions[q - 1];
        SCOPED_TRACE("question " + std::to_string(q) + ": " + r.line1 + " / " + r.line3);
        for (const std::string* line : {&r.line1, &r.line2, &r.line3, &r.line4}) EXPECT_LE(line->size(), 36u) << *line;
        for (const std::string* option : {&r.optionA, &r.optionB, &r.optionC}) {
            EXPECT_LE(option->size(), 35u) << *option;
            EXPECT_FALSE(isBlank(*option));
        }
        for (const std::string* line : {&r.explain1, &r.explain2, &r.explain3}) EXPECT_LE(line->size(), 37u) << *line;
        // Lines 1 and 2 share their rows with "EXIT" from x = 275, the 35th column; the last
        // explanation line shares its row with the question number from the 37th.
        EXPECT_LE(r.line1.size(), 34u) << r.line1;
        EXPECT_LE(r.line2.size(), 34u) << r.line2;
        EXPECT_LE(r.explain3.size(), 36u) << r.explain3;
        EXPECT_FALSE(isBlank(r.explain1));
        EXPECT_TRUE(r.answer == "a" || r.answer == "b" || r.answer == "c") << r.answer;
        ++answers[r.answer];
        EXPECT_NE(r.line1, "end");
        // The options are three different answers, so exactly one of them is right.
        EXPECT_NE(r.optionA, r.optionB);
        EXPECT_NE(r.optionB, r.optionC);
        EXPECT_NE(r.optionA, r.optionC);
        EXPECT_FALSE(isBlank(r.line1) && isBlank(r.line2) && isBlank(r.line3) && isBlank(r.line4));
    }
    for (const char* letter : {"a", "b", "c"}) EXPECT_GE(answers[letter], 10) << letter;
}

// The right letter of every question, ten questions a text. The tests that play the quiz take
// their letters from the bank (bank_facts.hpp); this key is the one place that writes them
// down, so that an answer edited in the bank fails here, naming the question.
TEST(BankText, AnswersAreThoseOfTheAnswerKey) {
    std::vector<std::string> answers;
    for (const TrickQuestion& r : readWholeBank().questions) answers.push_back(r.answer);
    EXPECT_TRUE(support::matchesAnswerKey(answers, {"acacabbcac", "bbcabcbcac", "abbabaccba", "abcacabc"}));
}

TEST(BankText, Records17To25PutTheWholeQuestionOnLines3And4) {
    const ReadBank bank = readWholeBank();
    for (int q = 1; q <= questionCount; ++q) {
        const TrickQuestion& r = bank.questions[q - 1];
        const bool lowered = q >= 17 && q <= 25;
        EXPECT_EQ(isBlank(r.line1) && isBlank(r.line2), lowered) << "question " << q << ": " << r.line1;
        if (lowered) {
            EXPECT_FALSE(isBlank(r.line3) || isBlank(r.line4)) << "question " << q;
        }
    }
}

TEST(BankText, TheFarmerIsOneOfTheQuestionsItemForItem) {
    const ReadBank bank = readWholeBank();
    const std::vector<std::string> farmer{"A farmer has 17 sheep,",
                                          "all but 9 die.",
                                          " ",
                                          "How many sheep are left?",
                                          "9.",
                                          "8.",
                                          "None.",
                                          "a",
                                          "All but 9 die - so only 9 are left.",
                                          " ",
                                          " "};
    const char* const itemNames[] = {"line 1",
                                     "line 2",
                                     "line 3",
                                     "line 4",
                                     "option a",
                                     "option b",
                                     "option c",
                                     "answer",
                                     "explanation line 1",
                                     "explanation line 2",
                                     "explanation line 3"};
    int found = 0;
    for (std::size_t q = 0; q < bank.questions.size(); ++q) {
        const TrickQuestion& r = bank.questions[q];
        const std::vector<std::string> items{r.line1,   r.line2,  r.line3,    r.line4,    r.optionA, r.optionB,
                                             r.optionC, r.answer, r.explain1, r.explain2, r.explain3};
        if (items == farmer) {
            ++found;
            continue;
        }
        // The farmer's question with an item changed says which.
        if (items[0] != farmer[0]) continue;
        for (std::size_t i = 0; i < farmer.size(); ++i)
            if (items[i] != farmer[i])
                ADD_FAILURE() << "question " << q + 1 << ", the farmer's: its " << itemNames[i] << " changed from \""
                              << farmer[i] << "\" to \"" << items[i] << "\"";
    }
    EXPECT_EQ(found, 1) << "the farmer's question, item for item";
}

// Every clue of the analysis is set out alike: its heading, a blank line, then the clue's own
// words quoted and indented.
TEST(BankText, EachClueOfTheAnalysisIsHeadedThenQuotedIndented) {
    const ReadBank bank = readWholeBank();
    const std::vector<std::string> headings{"1. The first clue:",  "2. The second clue:", "3. The third clue:",
                                            "4. The fourth clue:", "5. The fifth clue:",  "6. The last clue:"};
    for (const std::string& heading : headings) {
        const auto at = std::find(bank.riddle.begin(), bank.riddle.end(), heading);
        ASSERT_NE(at, bank.riddle.end()) << heading;
        ASSERT_LT(at + 2, bank.riddle.end()) << heading;
        EXPECT_TRUE(isBlank(at[1])) << heading;
        EXPECT_EQ(at[2].rfind("   '", 0), 0u) << heading << " is followed by \"" << at[2] << "\"";
    }
}

// Facts the bank once stated wrongly or left to a picture the page does not have: each
// passage keeps the words that make it true and none of those that made it false.
TEST(BankText, KeepsItsFactsTrue) {
    const ReadBank bank = readWholeBank();
    auto joined = [](auto first, auto last) {
        std::string text;
        for (; first != last; ++first) text += *first + " ";
        return text;
    };
    // The riddle's paragraph on 'hangry', from the blank line before it to the one after.
    const auto hangry = std::find_if(bank.riddle.begin(), bank.riddle.end(), [](const std::string& line) {
        return line.find("'hangry'") != std::string::npos;
    });
    ASSERT_NE(hangry, bank.riddle.end());
    const auto paragraphStart = std::find_if(std::make_reverse_iterator(hangry), bank.riddle.rend(), isBlank).base();
    const auto paragraphEnd = std::find_if(hangry, bank.riddle.end(), isBlank);
    const TrickQuestion& q37 = bank.questions[36];
    const std::vector<std::string> q37Items{q37.line1,   q37.line2,   q37.line3,    q37.line4,    q37.optionA,
                                            q37.optionB, q37.optionC, q37.explain1, q37.explain2, q37.explain3};
    const struct {
        const char* passage;
        std::string text;
        std::vector<const char*> kept;
        std::vector<const char*> gone;
    } passages[] = {
        // First recorded in 1956, before the riddle spread; only its common use is recent.
        {"the 'hangry' paragraph", joined(paragraphStart, paragraphEnd), {"1956", "2018"}, {"lately", "arrival"}},
        {"the riddle", joined(bank.riddle.begin(), bank.riddle.end()), {}, {"recent arrival", "long before it"}},
        // The page shows only text, so the words set the scene.
        {"question 37", joined(q37Items.begin(), q37Items.end()), {"points at a portrait"}, {"picture"}},
    };
    for (const auto& p : passages) {
        for (const char* words : p.kept) EXPECT_NE(p.text.find(words), std::string::npos) << p.passage << ": " << words;
        for (const char* words : p.gone) EXPECT_EQ(p.text.find(words), std::string::npos) << p.passage << ": " << words;
    }
}

TEST(BankText, EndsWithElevenEndItems) {
    const ReadBank bank = readWholeBank();
    EXPECT_EQ(bank.endRecord, std::vector<std::string>(11, "end"));
    for (const std::string& line : bank.riddle) EXPECT_NE(line, "end");
}

TEST(BankText, RiddleLinesFitTheScreenAndLeaveTheExitButtonFree) {
    const ReadBank bank = readWholeBank();
    for (std::size_t i = 0; i < bank.riddle.size(); ++i)
        EXPECT_LE(bank.riddle[i].size(), 40u) << "riddle line " << i + 1 << ": " << bank.riddle[i];
    // The top two lines of a page share their rows with "EXIT" from x = 275, the 35th column.
    for (int page = 1; page <= 14; ++page) {
        const auto lines = textPage(bank, page);
        EXPECT_LE(lines[0].size(), 34u) << "page " << page << ": " << lines[0];
        EXPECT_LE(lines[1].size(), 34u) << "page " << page << ": " << lines[1];
    }
    EXPECT_LE(bank.riddle[0].size(), 34u);  // the first page's first line, at y = 10
}

TEST(BankText, RiddlePagesOpenAndCloseWhereTheReaderExpects) {
    const ReadBank bank = readWholeBank();
    EXPECT_EQ(bank.riddle[11], "Answer:");   // the warm-up page's 12th line
    EXPECT_FALSE(isBlank(bank.riddle[12]));  // the reveal starts with the answer
    const struct {
        int page;
        int line;  // 0-16
        const char* text;
    } fixed[] = {
        {1, 0, "THE 'gry' CLASSIC"},
        {2, 0, "THE gry RIDDLE  -  here it is!"},
        {3, 12, "Please click 'next' to continue."},
        {3, 13, " "},
        {3, 14, " "},
        {3, 15, " "},
        {3, 16, " "},
        {4, 0, "Analysis of the clues."},
        {14, 0, "CONCLUSION"},
        {14, 16, "Please click 'next' for the final page."},
    };
    for (const auto& f : fixed) EXPECT_EQ(textPage(bank, f.page)[f.line], f.text) << "page " << f.page;
    // The riddle is told in its usual form on page 2, naming the two words everyone knows.
    std::string page2;
    for (const std::string& line : textPage(bank, 2)) page2 += line + " ";
    for (const char* words : {"Angry", "hungry", "-gry", "English language", "third"})
        EXPECT_NE(page2.find(words), std::string::npos) << words;
    // The analysis runs in numbered sections from page 4 on.
    int section = 0;
    for (int page = 4; page <= 13; ++page)
        for (const std::string& line : textPage(bank, page)) {
            const auto start = line.find_first_not_of(' ');
            if (start != std::string::npos &&
                line.compare(start, std::to_string(section + 1).size() + 1, std::to_string(section + 1) + ".") == 0)
                ++section;
        }
    EXPECT_GE(section, 5);
}

}  // namespace
}  // namespace snarlgate
