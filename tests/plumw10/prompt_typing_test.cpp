// What a player types at the prompts of the bottom rows, on the real plumw10 binary: the jump
// prompt and the final page's two row-23 prompts. Whatever the line (decimal commas, blanks,
// lines far too long, Backspace), only the prompt's row changes while it is typed; a refused
// line is blanked and asked again in place; the page afterwards is the page of a run that
// typed the line taken straight away, and every button still answers at its place.
#include <gtest/gtest.h>

#include <map>

#include "play_run.hpp"
#include "typed_keys.hpp"

namespace {

using namespace playtest;
using support::JumpCase;

constexpr int promptRow = 23;

// The script lines that type `line`, one key a line as line input reads them; '\b' is
// Backspace. No Enter.
std::string keysOf(const std::string& line) {
    std::string lines;
    for (char c : line) lines += support::keyLine(c) + "\n";
    return lines;
}

std::string enterAndSnap(const std::string& name) { return "key Enter\nidle 3\nsnap " + name + "\n"; }

// Every row of `seen` but the prompt's is as it was when the prompt came up.
::testing::AssertionResult onlyThePromptRowChanged(const TextDump& seen, const TextDump& prompt) {
    for (int row = 1; row <= TextDump::rows; ++row) {
        if (row == promptRow) continue;
        for (int column = 1; column <= TextDump::columns; ++column)
            if (!(seen.at(row, column) == prompt.at(row, column)))
                return ::testing::AssertionFailure() << "row " << row << " changed:\n" << seen.differences(prompt);
    }
    return ::testing::AssertionSuccess();
}

// After the prompt's line: each of the nine buttons clicked at its place in turn, a snapshot
// after each, ending with "exit". "a" answers, "b" to "d" are dead then, "beep" turns the sound
// off, "copy" prints the page, "next" fetches, "a" answers again, "jump" goes to 3.
const std::vector<std::string> buttonTour = {"a", "b", "c", "d", "beep", "copy", "next", "a2", "jump"};

std::string clickEveryButton() {
    std::string script;
    for (const std::string& step : buttonTour) {
        if (step == "a" || step == "a2") {
            script += answerWith("a");
        } else if (step.size() == 1) {
            script += clickOn(optionButton(step));
        } else if (step == "beep") {
            script += clickOn(beepButton());
        } else if (step == "copy") {
            script += clickOn(copyButton());
        } else if (step == "next") {
            script += clickOn(nextButton());
        } else {
            script += clickOn(jumpButton()) + "type 3\nkey Enter\nidle 5\n";
        }
        script += "snap after_" + step + "\n";
    }
    return script + clickOn(exitButton());
}

// --- the jump prompt ---

// What the prompt's four columns show of a line typed there: blanks before the first other
// character are not echoed, Backspace takes back, keys past the fourth character go nowhere.
std::string echoOf(const std::string& keys) {
    std::string shown;
    for (char c : keys) {
        if (c == '\b') {
            if (!shown.empty()) shown.pop_back();
        } else if (!(c == ' ' && shown.empty()) && shown.size() < 4) {
            shown += c;
        }
    }
    return shown;
}

std::string intoTheJumpPrompt() {
    return intoQuiz() + answerWith(rightLetter(1)) + clickOn(jumpButton()) + "snap prompt\n";
}

// A run that jumps to `number` by typing it; one a number, for all the cases that need it.
const ProgramRun& directJump(int number) {
    static std::map<int, ProgramRun> runs;
    auto found = runs.find(number);
    if (found == runs.end()) {
        const std::string script =
            intoTheJumpPrompt() + "type " + std::to_string(number) + "\n" + enterAndSnap("jumped") + clickEveryButton();
        found = runs.emplace(number, play(script, "direct" + std::to_string(number))).first;
    }
    return found->second;
}

class JumpPromptTyping : public ::testing::TestWithParam<JumpCase> {};

TEST_P(JumpPromptTyping, KeepsThePageInPlaceAndJumpsAsIfTheNumberWereTypedDirectly) {
    const JumpCase& c = GetParam();
    std::string script = intoTheJumpPrompt();
    for (std::size_t i = 0; i < c.refused.size(); ++i) {
        const std::string n = std::to_string(i);
        script += keysOf(c.refused[i]) + "snap typed" + n + "\n" + enterAndSnap("refused" + n);
    }
    script += keysOf(c.taken) + "snap typed\n" + enterAndSnap("jumped") + clickEveryButton();
    const ProgramRun run = play(script);
    const ProgramRun& direct = directJump(c.number);
    ASSERT_EQ(direct.exitText, "program 0") << "the direct run";
    EXPECT_EQ(run.exitText, "program 0") << "\"exit\" ends the run at its place";

    const TextDump prompt = run.snap("prompt");
    EXPECT_TRUE(prompt == direct.snap("prompt"));
    for (std::size_t i = 0; i < c.refused.size(); ++i) {
        SCOPED_TRACE("refused line " + std::to_string(i));
        const std::string n = std::to_string(i);
        const TextDump typed = run.snap("typed" + n);
        EXPECT_TRUE(onlyThePromptRowChanged(typed, prompt));
        EXPECT_EQ(typed.text(promptRow, 13, 38), prompt.text(promptRow, 13, 34) + padded(echoOf(c.refused[i]), 4));
        // Blanked and asked again where it stands: the page as the prompt first showed it.
        const TextDump refused = run.snap("refused" + n);
        EXPECT_TRUE(refused == prompt) << refused.differences(prompt);
    }
    const TextDump typed = run.snap("typed");
    EXPECT_TRUE(onlyThePromptRowChanged(typed, prompt));
    EXPECT_EQ(typed.text(promptRow, 47, 4), padded(echoOf(c.taken), 4));

    const TextDump jumped = run.snap("jumped");
    EXPECT_EQ(jumped.text(1, 1, 3), pc::twoDigitField(c.number));
    expectScreen(jumped, direct.snap("jumped"), "the page after the jump");
    for (const std::string& step : buttonTour)
        expectScreen(run.snap("after_" + step), direct.snap("after_" + step), "after a click on " + step);
    EXPECT_EQ(support::readFile(run.out() / "lpt1.bin"), support::readFile(direct.out() / "lpt1.bin"))
        << "the page copy";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, JumpPromptTyping,
    ::testing::Values(
        // A comma refuses the line whatever it starts with: not 1, not 1.5.
        JumpCase{"DecimalComma", {"1,5"}, "5", 5}, JumpCase{"CommaAfterAWholeNumber", {"1,2"}, "5", 5},
        JumpCase{"CommaFirst", {",5"}, "7", 7}, JumpCase{"BlanksThenAComma", {"   1,5"}, "9", 9},
        JumpCase{"FiveCommaLinesInARow", {"1,2", ",", "5,", ",,,,", "8,7"}, "2", 2},
        // Blanks before the number take none of the four columns.
        JumpCase{"LeadingBlanks", {}, "   12", 12}, JumpCase{"LeadingBlanksThenMoreThanFits", {}, "     2.5abc", 2},
        // Keys past the fourth character are ignored; what is left may still be refused.
        JumpCase{"ALongLineKeepsFourCharacters", {"123456789"}, "87", 87},
        JumpCase{"BackspaceEditing", {"8\b\b\b99"}, "4\b6", 6},
        JumpCase{"OutOfRangeAndEmpty", {"88", "0", ""}, "3", 3}),
    [](const ::testing::TestParamInfo<JumpCase>& caseInfo) { return std::string(caseInfo.param.name); });

// --- the final page's prompts on row 23 ---

enum class Row23Prompt {
    pressEnter,  // "PRESS ENTER ? " after LPT1 failed during the listing; typing from column 61
    cannotMake,  // "Cant make or find directory c:\temp? "; typing from column 38
};

struct Row23Case {
    const char* name;
    Row23Prompt prompt;
    std::string typed;  // the keys, '\b' for Backspace
    std::string taken;  // the line as it stands when Enter comes
};
void PrintTo(const Row23Case& c, std::ostream* out) { *out << c.name; }

std::string digitsOf(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>('0' + i % 10);
    return text;
}

// From the opening page to the final page by a jump to 87, then "copy" and the answer that
// leads to the row-23 prompt.
std::string intoTheRow23Prompt(Row23Prompt prompt) {
    std::string script = intoQuiz() + answerWith(rightLetter(1)) + jumpTyping("87");
    script += answerWith(rightLetter(87)) + clickOn(nextButton()) + answerWith(rightLetter(88)) + clickOn(nextButton());
    if (prompt == Row23Prompt::pressEnter) {
        script += "printer offline\n" + clickOn(copyButton()) + "key p\nkey Enter\n";
    } else {
        script += "files fail\ncommand fail\n" + clickOn(copyButton()) + "key f\nkey Enter\n";
    }
    return script + "idle 2\nsnap prompt\n";
}

// Afterwards, with the printer and the files working again: "copy" at its place, a listing to
// the printer, then "exit" at its place.
std::string copyAndExit() {
    return "printer ready\nfiles ok\ncommand ok\n" + clickOn(copyButton()) + "snap copy_clicked\n" + keysOf("p") +
           enterAndSnap("listed") + clickOn(exitButton());
}

class Row23PromptTyping : public ::testing::TestWithParam<Row23Case> {};

TEST_P(Row23PromptTyping, TakesAnyLineWithinTheRowAndLeavesThePageAsAShortAnswerWould) {
    const Row23Case& c = GetParam();
    const ProgramRun run =
        play(intoTheRow23Prompt(c.prompt) + keysOf(c.typed) + "snap typed\n" + enterAndSnap("after") + copyAndExit());
    const ProgramRun typedStraight =
        play(intoTheRow23Prompt(c.prompt) + keysOf(c.taken) + "snap typed\n" + enterAndSnap("after") + copyAndExit(),
             "straight");
    EXPECT_EQ(run.exitText, "program 0") << "\"exit\" ends the run at its place";
    ASSERT_EQ(typedStraight.exitText, "program 0");

    const TextDump prompt = run.snap("prompt");
    const int typedColumn = c.prompt == Row23Prompt::pressEnter ? 61 : 38;
    const std::string promptText =
        c.prompt == Row23Prompt::pressEnter ? "PRESS ENTER ? " : "Cant make or find directory c:\\temp? ";
    EXPECT_EQ(
        prompt.text(promptRow, typedColumn - static_cast<int>(promptText.size()), static_cast<int>(promptText.size())),
        promptText);
    const TextDump typed = run.snap("typed");
    EXPECT_TRUE(onlyThePromptRowChanged(typed, prompt));
    // The line taken over what the row held, never past column 79.
    ASSERT_LE(typedColumn + static_cast<int>(c.taken.size()) - 1, 79);
    std::string row = prompt.text(promptRow, 1, 80);
    row.replace(static_cast<std::size_t>(typedColumn - 1), c.taken.size(), c.taken);
    EXPECT_EQ(typed.text(promptRow, 1, 80), row);
    expectScreen(typed, typedStraight.snap("typed"), "the line as typed");
    for (const char* step : {"after", "copy_clicked", "listed"})
        expectScreen(run.snap(step), typedStraight.snap(step), step);
    EXPECT_EQ(support::readFile(run.out() / "lpt1.bin"), support::readFile(typedStraight.out() / "lpt1.bin"));
}

INSTANTIATE_TEST_SUITE_P(Lines, Row23PromptTyping,
                         ::testing::Values(
                             // Commas are taken like any character: no "Redo from start" below row 23.
                             Row23Case{"PressEnterCommaLine", Row23Prompt::pressEnter, "1,5", "1,5"},
                             Row23Case{"CannotMakeCommaLine", Row23Prompt::cannotMake, "a, b,, c", "a, b,, c"},
                             // A line of about 100 characters: 19 fit after "PRESS ENTER ? ", 42 after the other.
                             Row23Case{"PressEnterLongLine", Row23Prompt::pressEnter, digitsOf(100), digitsOf(19)},
                             Row23Case{"CannotMakeLongLine", Row23Prompt::cannotMake, digitsOf(100), digitsOf(42)},
                             // Backspace at the full field takes back the last character that was taken.
                             Row23Case{"PressEnterLongLineEdited", Row23Prompt::pressEnter, digitsOf(30) + "\b\b\bxyz",
                                       digitsOf(16) + "xyz"}),
                         [](const ::testing::TestParamInfo<Row23Case>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

}  // namespace
