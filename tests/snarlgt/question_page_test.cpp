// Question pages, judging and the hidden jump, as the real program shows them.
#include <gtest/gtest.h>

#include "quiz_run.hpp"

namespace snarltest {
namespace {

constexpr std::array<int, 4> startColours{15, 15, 10, 10};

TEST(QuestionPage, ShowsTheFirstQuestionOnThemeOneThenTheTickForTheRightLetter) {
    Script script;
    script.nextClick(loweredNext).snap("question").answer(rightLetter(1)).snap("judged");
    const ProgramRun run = runSnarlgt(script);
    const snarlgate::TrickQuestion q = bankQuestion(1);

    const Screen question = run.indexSnap("question");
    EXPECT_TRUE(hasThemePalette(question, 1));
    Canvas expected;
    expected.questionPage(q, 1, startColours);
    EXPECT_TRUE(sameIndexes(question, expected));
    // The number cell: " 1 " from row 23, column 37, white on black.
    EXPECT_EQ(question.at(8 * 36 + 3, 8 * 22 + 3), 0);
    EXPECT_EQ(question.at(8 * 37 + 3, 8 * 22 + 1), 15);  // the foot of "1" (30 70 30 30 30 30 FC)

    const Screen judged = run.indexSnap("judged");
    expected.judged(q, true);
    EXPECT_TRUE(sameIndexes(judged, expected));
    // Each corner takes the colour of the later of its two lines.
    EXPECT_EQ(judged.at(90, 140), 9);
    EXPECT_EQ(judged.at(120, 105), 10);
    EXPECT_EQ(judged.at(106, 146), 13);
}

TEST(QuestionPage, AWrongLetterGetsTheCrossAndTheRightLetterStill) {
    Script script;
    script.nextClick(loweredNext).answer('a').nextClick().answer(wrongLetter(2)).snap("judged");
    const ProgramRun run = runSnarlgt(script);
    const Screen judged = run.indexSnap("judged");
    EXPECT_TRUE(hasThemePalette(judged, 2));
    EXPECT_TRUE(sameIndexes(judged, judgedQuestion(2, false)));
    EXPECT_EQ(judged.at(95, 115), 0);
    EXPECT_EQ(judged.at(128, 115), 0);
}

TEST(QuestionPage, NextIsDeadWhileAnsweringAndTheLettersAfterJudging) {
    // "next" first, then a wrong letter (the cross), then each of the three letters again.
    Script script;
    script.nextClick(loweredNext).answerClick(questionNext).snap("unanswered").answer(wrongLetter(1));
    script.answer('a').answer('b').answer('c');
    script.line("idle 2");
    ProcessRun run(script);
    EXPECT_TRUE(sameIndexes(run.screen(), judgedQuestion(1, false)));
}

TEST(QuestionPage, NextAfterJudgingPaintsTheNextThemeInTurn) {
    Script script;
    script.nextClick(loweredNext);
    answerAndGoOn(script, 9, 'b');
    script.snap("tenth");
    const ProgramRun run = runSnarlgt(script);
    const Screen tenth = run.indexSnap("tenth");
    EXPECT_TRUE(hasThemePalette(tenth, 2));  // after 8 comes 1 again
    Canvas expected;
    expected.questionPage(bankQuestion(10), 10, startColours);
    EXPECT_TRUE(sameIndexes(tenth, expected));
}

TEST(Jump, AsksAgainUntilAQuestionNumberComesThenShowsItOnThemeOne) {
    // Keys typed while a page waits for "next" stay waiting: the "J" is dropped at the next
    // question's answer wait, and the "j" after it opens the prompt.
    Script script;
    // The next page's answer wait takes "J" at its first key poll and "j" at its second.
    script.nextClick(loweredNext).answer('a').line("key J").line("key j").nextClick().line("idle 3").snap("prompt");
    script.typeEntries({"0", "39", "ten", "", "-2"}).snap("asked-again").typeEntries({"3.5"}).snap("jumped");
    script.answer('a').nextClick().snap("after");
    const ProgramRun run = runSnarlgt(script);

    Canvas prompt;
    prompt.cells(17, 28, "Jump to? ");
    EXPECT_TRUE(sameIndexesIn(run.indexSnap("prompt"), prompt, 8 * 27, 8 * 16, 8 * 36 - 1, 8 * 17 - 1));
    EXPECT_TRUE(hasThemePalette(run.indexSnap("prompt"), 2));  // still question 2's page
    const Screen askedAgain = run.indexSnap("asked-again");
    EXPECT_TRUE(sameIndexesIn(askedAgain, prompt, 8 * 27, 8 * 16, 8 * 36 - 1, 8 * 17 - 1));
    // No message anywhere: outside the prompt's row the page is question 2's as it was.
    Canvas question2;
    question2.questionPage(bankQuestion(2), 2, startColours);
    EXPECT_TRUE(sameIndexesIn(askedAgain, question2, 0, 0, 319, 8 * 16 - 1));
    EXPECT_TRUE(sameIndexesIn(askedAgain, question2, 0, 8 * 16, 8 * 27 - 1, 8 * 17 - 1));
    EXPECT_TRUE(sameIndexesIn(askedAgain, question2, 0, 8 * 17, 319, 199));

    const Screen jumped = run.indexSnap("jumped");
    EXPECT_TRUE(hasThemePalette(jumped, 1));
    Canvas expected;
    expected.questionPage(bankQuestion(4), 4, startColours);
    EXPECT_TRUE(sameIndexes(jumped, expected));

    // The rotation goes on from question 2's theme, and the bank from question 4.
    const Screen after = run.indexSnap("after");
    EXPECT_TRUE(hasThemePalette(after, 3));
    Canvas next;
    next.questionPage(bankQuestion(5), 5, startColours);
    EXPECT_TRUE(sameIndexes(after, next));
}

TEST(Jump, LineColoursSwitchOnlyWhenTheLoopCountsThroughQuestion26) {
    // Jumping from question 10 to 26 leaves line 3 in colour 10, on 26 and after it.
    Script forward;
    forward.nextClick(loweredNext);
    answerAndGoOn(forward, 9);
    forward.jump({"26"}).snap("q26").answer('a').nextClick().snap("q27");
    const ProgramRun jumped = runSnarlgt(forward);
    Canvas q26, q27;
    q26.questionPage(bankQuestion(26), 26, startColours);
    q27.questionPage(bankQuestion(27), 27, startColours);
    EXPECT_TRUE(sameIndexes(jumped.indexSnap("q26"), q26));
    EXPECT_TRUE(hasThemePalette(jumped.indexSnap("q26"), 1));
    EXPECT_TRUE(sameIndexes(jumped.indexSnap("q27"), q27));
    EXPECT_TRUE(hasThemePalette(jumped.indexSnap("q27"), 3));  // question 10 had theme 2

    // After an unbroken run past 26, a jump back keeps line 3 white.
    Script back;
    back.nextClick(loweredNext);
    answerAndGoOn(back, 26);
    back.jump({"18"}).snap("q18");
    const ProgramRun unbroken = runSnarlgt(back);
    Canvas q18;
    q18.questionPage(bankQuestion(18), 18, {15, 15, 15, 10});
    EXPECT_TRUE(sameIndexes(unbroken.indexSnap("q18"), q18));
}

}  // namespace
}  // namespace snarltest
