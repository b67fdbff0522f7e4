// The jump on the real plumw10 binary: the prompt on the bottom row, the numbers it refuses
// and takes, the search that erases the page, the question shown unanswered and not
// blank-filled, and "next" going on after it. Plus the conversion of the typed line itself.
#include <gtest/gtest.h>

#include <limits>

#include "number_conversion.hpp"
#include "play_run.hpp"

namespace {

using namespace playtest;
using plumtest::putButton;

const std::string jumpPrompt = "   Jump to which question number? ";

// The answered page as the prompt finds it: the prompt in white over the score line, the
// typing place blank after a refused line, "jump" still pressed (no wait has seen its
// release yet).
TextDump withPrompt(TextDump page) {
    page.put(23, 13, jumpPrompt, onGrey(15));
    page.put(23, 47, blanks(4), onGrey(15));
    return page;
}

TextDump asShown(TextDump page, const ButtonPlace& clicked, bool jumpPressed = false) {
    if (jumpPressed) putButton(page, jumpButton(), true);
    return pointerOn(page, clicked);
}

// What the search leaves of the page before the found question is written, in white.
void putSearchErasing(TextDump& page) {
    page.put(1, 1, blanks(80), onGrey(15));
    page.put(2, 1, blanks(80), onGrey(15));
    page.put(4, 11, blanks(67), onGrey(15));
    page.put(7, 11, blanks(67), onGrey(15));
    page.put(10, 11, blanks(68), onGrey(15));
    page.put(13, 11, blanks(68), onGrey(15));
    page.put(17, 9, blanks(2), onGrey(15));
    page.put(18, 1, blanks(80), onGrey(15));
    page.put(19, 1, blanks(80), onGrey(15));
    // The prompt and the four characters a line can hold.
    page.put(23, 13, blanks(38), onGrey(15));
}

void putJumpedTo(TextDump& page, int number) {
    putSearchErasing(page);
    putQuestion(page, question(number), false);
}

TEST(Jump, RefusesOutOfRangeNumbersSilentlyAndShowsTheChosenQuestionUnanswered) {
    const ProgramRun run = playFile("jump");
    EXPECT_EQ(run.exitText, "script");

    TextDump page = firstQuestionPage();
    putVerdict(page, question(1), rightLetter(1), 1, 0);
    // 88 is the last question, reached only by "next"; 87.5 rounds up to it; 0.5 rounds to 0.
    for (const char* refused : {"refused_88", "refused_87_5", "refused_0_5"})
        expectScreen(run.snap(refused), asShown(withPrompt(page), jumpButton(), true), refused);

    // 1.5 rounds to 2. The search erases the page; question 2 goes up without blank-filling;
    // "Answer:" and the score label stay, the score line is gone.
    page = withPrompt(page);
    putJumpedTo(page, 2);
    expectScreen(run.snap("jumped_to_2"), asShown(page, jumpButton()), "question 2 after the jump");

    putVerdict(page, question(2), rightLetter(2), 2, 0);
    TextDump typing = withPrompt(page);
    typing.put(23, 47, "12ab", onGrey(15));
    expectScreen(run.snap("typing_12abc"), asShown(typing, jumpButton(), true),
                 "the typed line, stopped before the copy button");

    page = withPrompt(page);
    putJumpedTo(page, 12);
    expectScreen(run.snap("jumped_to_12"), asShown(page, jumpButton()), "question 12 after the jump");

    putVerdict(page, question(12), wrongLetter(12), 2, 1);
    page = withPrompt(page);
    putJumpedTo(page, 3);
    expectScreen(run.snap("jumped_to_3"), asShown(page, jumpButton()), "question 3 after jumping back");

    // The read position lies after question 3, so "next" brings question 4.
    putVerdict(page, question(3), rightLetter(3), 3, 1);
    putAfterAnswer(page, "");
    putQuestion(page, question(4), true);
    expectScreen(run.snap("question4"), asShown(page, nextButton()), "question 4 after question 3");
}

TEST(Jump, AnsweringTheQuestionOnScreenAgainCountsAgain) {
    const ProgramRun run =
        play(intoQuiz() + answerWith(rightLetter(1)) + jumpTyping("1") + answerWith(rightLetter(1)) + "snap again\n");
    const TextDump seen = run.snap("again");
    EXPECT_EQ(seen.text(1, 1, 5), " 1.  ");
    EXPECT_EQ(seen.text(16, 35, 13), "C O R R E C T");
    EXPECT_EQ(seen.text(23, 19, 25), "Correct  2      Wrong  0 ");
}

struct Conversion {
    const char* line;
    int number;
};

class NumberConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(NumberConversion, TakesTheLeadingNumberAndRoundsHalvesToEven) {
    EXPECT_EQ(plumwick::roundedNumber(GetParam().line), GetParam().number) << '"' << GetParam().line << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NumberConversion,
    ::testing::Values(
        // Whole numbers, signs and leading blanks.
        Conversion{"12", 12}, Conversion{"  7", 7}, Conversion{"+5", 5}, Conversion{"-3", -3}, Conversion{"007", 7},
        // Halves go to the even neighbour, anything past a half goes up.
        Conversion{"0.5", 0}, Conversion{"1.5", 2}, Conversion{"2.5", 2}, Conversion{"3.5", 4}, Conversion{"87.5", 88},
        Conversion{"-2.5", -2}, Conversion{"-3.5", -4}, Conversion{"2.50001", 3}, Conversion{"2.500", 2},
        Conversion{"2.49999", 2}, Conversion{"2.6", 3}, Conversion{".5", 0}, Conversion{".51", 1}, Conversion{"5.", 5},
        // The number ends where the first character that cannot continue it stands.
        Conversion{"12abc", 12}, Conversion{"1.5.5", 2}, Conversion{"3 4", 3}, Conversion{"1e2", 1},
        // No number at all.
        Conversion{"", 0}, Conversion{"   ", 0}, Conversion{"abc", 0}, Conversion{"-", 0}, Conversion{".", 0},
        Conversion{"+.", 0}, Conversion{"- 5", 0},
        // Far beyond any question: held at the ends of the range, still refused.
        Conversion{"99999999999999999999", std::numeric_limits<int>::max()},
        Conversion{"-99999999999999999999", std::numeric_limits<int>::min()}));

}  // namespace
