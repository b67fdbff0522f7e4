// What a player types at the hidden jump's "Jump to? " prompt, on the real snarlgt binary:
// comma lines, blanks, long lines and Backspace change nothing but the prompt's row, a refused
// line is blanked and asked again in place, and the jump then shows what typing the number
// straight away shows, with every button still answering at its place.
#include <gtest/gtest.h>

#include <algorithm>

#include "quiz_run.hpp"
#include "typed_keys.hpp"

namespace snarltest {
namespace {

constexpr int promptRow = 17;
constexpr int typedColumn = 37;  // after "Jump to? " from column 28
constexpr int fieldCells = 4;    // columns 37 to 40

using support::JumpCase;

// One key a line, '\b' for Backspace.
Script& typeKeys(Script& script, const std::string& keys) {
    for (char c : keys) script.line(support::keyLine(c));
    return script;
}

// The most cells the echo of `keys` covers at once: blanks before the first other character
// are not echoed, Backspace takes back, keys past the field go nowhere.
int cellsTouched(const std::string& keys) {
    int shown = 0, widest = 0;
    for (char c : keys) {
        if (c == '\b') {
            shown = std::max(shown - 1, 0);
        } else if (!(c == ' ' && shown == 0) && shown < fieldCells) {
            widest = std::max(widest, ++shown);
        }
    }
    return widest;
}

Script& intoThePrompt(Script& script) {
    return script.nextClick(loweredNext).line("key j").line("idle 3").snap("prompt");
}

// "a" judges, "b" and "c" are dead then, "next" brings the following question, "EXIT" ends.
const std::vector<std::string> buttonTour = {"a", "b", "c", "next"};

Script& clickEveryButton(Script& script) {
    script.answer('a').snap("after_a").answer('b').snap("after_b").answer('c').snap("after_c");
    return script.nextClick().line("idle 2").snap("after_next").answerClick(exitButton);
}

Script& enterAndSnap(Script& script, const std::string& name) {
    return script.line("key Enter").line("idle 2").snap(name);
}

// Pixel rows of a text row.
bool onRow(int y_px, int row) { return y_px / 8 + 1 == row; }

::testing::AssertionResult onlyThePromptRowChanged(const Screen& seen, const Screen& prompt) {
    for (int y = 0; y < 200; ++y) {
        if (onRow(y, promptRow)) continue;
        for (int x = 0; x < 320; ++x)
            if (seen.at(x, y) != prompt.at(x, y))
                return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " changed";
    }
    return ::testing::AssertionSuccess();
}

// The prompt's row as the prompt showed it, but the first `blanked` typing cells all colour 0:
// a blank is a cell of the background colour of text.
::testing::AssertionResult blankedInPlace(const Screen& seen, const Screen& prompt, int blanked) {
    for (int y = 8 * (promptRow - 1); y < 8 * promptRow; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int column = x / 8 + 1;
            const bool blank = column >= typedColumn && column < typedColumn + blanked;
            const std::uint8_t expected = blank ? 0 : prompt.at(x, y);
            if (seen.at(x, y) != expected)
                return ::testing::AssertionFailure()
                       << "pixel " << x << ", " << y << " is " << int(seen.at(x, y)) << ", not " << int(expected);
        }
    }
    return onlyThePromptRowChanged(seen, prompt);
}

class JumpPromptTyping : public ::testing::TestWithParam<JumpCase> {};

TEST_P(JumpPromptTyping, KeepsThePageInPlaceAndJumpsAsIfTheNumberWereTypedDirectly) {
    const JumpCase& c = GetParam();
    Script script;
    intoThePrompt(script);
    for (std::size_t i = 0; i < c.refused.size(); ++i) {
        const std::string n = std::to_string(i);
        typeKeys(script, c.refused[i]).snap("typed" + n);
        enterAndSnap(script, "refused" + n);
    }
    enterAndSnap(typeKeys(script, c.taken), "jumped");
    clickEveryButton(script);
    const ProgramRun run = runSnarlgt(script);

    Script straight;
    intoThePrompt(straight);
    enterAndSnap(typeKeys(straight, std::to_string(c.number)), "jumped");
    clickEveryButton(straight);
    const ProgramRun direct = runSnarlgt(straight);
    ASSERT_EQ(direct.file("exit.txt"), "program 0\n") << "the direct run";
    EXPECT_EQ(run.file("exit.txt"), "program 0\n") << "\"EXIT\" ends the run at its place";

    const Screen prompt = run.indexSnap("prompt");
    EXPECT_TRUE(prompt.idx == direct.indexSnap("prompt").idx);
    int touched = 0;  // typing cells blanked so far: they stay blanks
    for (std::size_t i = 0; i < c.refused.size(); ++i) {
        SCOPED_TRACE("refused line " + std::to_string(i));
        const std::string n = std::to_string(i);
        EXPECT_TRUE(onlyThePromptRowChanged(run.indexSnap("typed" + n), prompt));
        touched = std::max(touched, cellsTouched(c.refused[i]));
        EXPECT_TRUE(blankedInPlace(run.indexSnap("refused" + n), prompt, touched));
    }
    const Screen jumped = run.indexSnap("jumped");
    EXPECT_TRUE(jumped.idx == direct.indexSnap("jumped").idx) << "the page after the jump";
    EXPECT_TRUE(jumped.pal == direct.indexSnap("jumped").pal);
    Canvas expected;
    expected.questionPage(bankQuestion(c.number), c.number, {15, 15, 10, 10});
    EXPECT_TRUE(sameIndexes(jumped, expected));
    for (const std::string& step : buttonTour)
        EXPECT_TRUE(run.indexSnap("after_" + step).idx == direct.indexSnap("after_" + step).idx) << "after " << step;
}

INSTANTIATE_TEST_SUITE_P(Lines, JumpPromptTyping,
                         ::testing::Values(
                             // Five comma lines once pushed the question off the top of the screen.
                             JumpCase{"FiveCommaLines", {"1,2", "3,4", ",", "7,", ",,,,"}, "3", 3},
                             JumpCase{"DecimalComma", {"2,5"}, "2.5", 2},
                             // Blanks before the number are neither echoed nor taken.
                             JumpCase{"LeadingBlanks", {}, "    7", 7},
                             // Four cells, up to the last column; keys past them are ignored.
                             JumpCase{"ALongLineKeepsFourCharacters", {"123456789"}, "38", 38},
                             // Backspace right after a character in the last column takes back that character.
                             JumpCase{"BackspaceFromTheLastColumn", {"1234\b\b\b\b,"}, "12\b5", 15},
                             JumpCase{"WordsAndEmptyLines", {"ten", "", "0"}, "5", 5}),
                         [](const ::testing::TestParamInfo<JumpCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

}  // namespace
}  // namespace snarltest
