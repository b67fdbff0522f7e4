// Playing the real plumw10 binary on the headless host: the question page, the judging of a
// right and a wrong answer with every screen area and the sounds that greet them, the live
// buttons of the two page states, the commands of the answered page and the Esc check of the
// fetch.
#include <gtest/gtest.h>

#include "copy_console.hpp"
#include "judge_answer.hpp"
#include "play_run.hpp"
#include "tunes.hpp"

namespace {

using namespace playtest;
using plumtest::putButton;
using plumtest::putPointer;

std::vector<std::string_view> repeated(char letter, int times) {
    return std::vector<std::string_view>(static_cast<std::size_t>(times), plumwick::tuneTableEntry(letter).text);
}

TEST(QuestionPage, ARightAndAWrongAnswerFillEveryAreaOfThePage) {
    const ProgramRun run = playFile("right_then_wrong");
    EXPECT_EQ(run.exitText, "script");

    // The first question on the frame: no verdict, no "Answer:", no score yet.
    TextDump expected = firstQuestionPage();
    expectScreen(run.snap("question1"), pointerOn(expected, nextButton()), "question 1");

    putVerdict(expected, question(1), rightLetter(1), 1, 0);
    expectScreen(run.snap("right"), pointerOn(expected, optionButton(rightLetter(1))), "question 1 answered right");

    // The next question is written over the last: the padded question and options cover the
    // longer texts before them, and the verdict area is blanked.
    putAfterAnswer(expected, "");
    putQuestion(expected, question(2), true);
    expectScreen(run.snap("question2"), pointerOn(expected, nextButton()), "question 2");

    putVerdict(expected, question(2), wrongLetter(2), 1, 1);
    expectScreen(run.snap("wrong"), pointerOn(expected, optionButton(wrongLetter(2))), "question 2 answered wrong");
}

TEST(QuestionPage, ARightAnswerPlaysItsEntryTwiceAndAWrongOneTwoEntriesFiveTimesEach) {
    const ProgramRun run = playFile("right_then_wrong");
    // The first right answer of a run plays "N" twice; the first wrong one "A" five times at
    // the verdict and "B" five times with the score.
    plumwick::PlayerSettings settings;
    std::vector<SoundEntry> expected = tuneEntries(repeated('N', 2), settings);
    const std::vector<SoundEntry> wrong = tuneEntries(repeated('A', 5), settings);
    expected.insert(expected.end(), wrong.begin(), wrong.end());
    const std::vector<SoundEntry> wrongAgain = tuneEntries(repeated('B', 5), settings);
    expected.insert(expected.end(), wrongAgain.begin(), wrongAgain.end());
    const SoundLog log = soundLog(run);
    EXPECT_EQ(log.entries, expected);
    EXPECT_EQ(log.bells, 0);
}

TEST(QuestionPage, ExitBeforeAnsweringShowsQAndEndsWithoutJudging) {
    const ProgramRun run = playFile("exit_unanswered");
    EXPECT_TRUE(endedByTheProgram(run));
    TextDump expected = firstQuestionPage();
    expected.put(16, 31, "q", onGrey(9));
    putButton(expected, exitButton(), true);
    putPointer(expected, pointerRow(exitButton()), pointerColumn(exitButton()));
    expectScreen(run.snap("final"), expected, "the screen at the end");
    EXPECT_TRUE(soundLog(run).entries.empty()) << "nothing was judged";
}

TEST(PageStates, OnlyTheLiveButtonsOfEachStateAnswerAClick) {
    const ProgramRun run = playFile("dead_buttons");
    // "next", "jump", "beep" and "copy" before the answer: neither drawn pressed nor acted on.
    TextDump expected = firstQuestionPage();
    expectScreen(run.snap("unanswered"), pointerOn(expected, copyButton()),
                 "the unanswered page after the dead clicks");

    // After the verdict the options are dead: a wrong one and the right one again change nothing.
    putVerdict(expected, question(1), rightLetter(1), 1, 0);
    expectScreen(run.snap("answered"), pointerOn(expected, optionButton(rightLetter(1))),
                 "the answered page after the dead clicks");
    plumwick::PlayerSettings settings;
    EXPECT_EQ(soundLog(run).entries, tuneEntries(repeated('N', 2), settings)) << "one answer was judged";
}

// The commands of the answered page that pass through the step before them, each on a fresh
// run from question 1 answered right.
struct AnsweredCommand {
    const char* name;
    int button;
    const char* letter;
    bool ends;
};

class AnsweredCommands : public ::testing::TestWithParam<AnsweredCommand> {};

TEST_P(AnsweredCommands, ShowTheirLetterAndEraseTheRightLetterAndTheExplanation) {
    const AnsweredCommand& c = GetParam();
    const ProgramRun run =
        play(intoQuiz() + answerWith(rightLetter(1)) + clickOn(button(c.button)) + "snap after\n", c.name);
    EXPECT_EQ(run.exitText, c.ends ? "program 0" : "script");
    EXPECT_EQ(run.hasSnap("after"), !c.ends);
    const TextDump seen = run.snap(c.ends ? "final" : "after");

    TextDump expected = firstQuestionPage();
    putVerdict(expected, question(1), rightLetter(1), 1, 0);
    putAfterAnswer(expected, c.letter);
    // The verdict, the options, "Answer:" and the score stay; the rows compared are those the
    // step touches and those it must leave.
    for (int row : {1, 4, 7, 10, 13, 16, 17, 18, 22, 23})
        EXPECT_EQ(seen.text(row, 1, 50), expected.text(row, 1, 50)) << c.name << ", row " << row;
    EXPECT_EQ(seen.text(19, 1, 69), expected.text(19, 1, 69)) << c.name << ", row 19";
    EXPECT_EQ(seen.at(16, 31), expected.at(16, 31)) << c.name << ": the letter in white";
}

INSTANTIATE_TEST_SUITE_P(Commands, AnsweredCommands,
                         ::testing::Values(AnsweredCommand{"exit", 4, "q", true},
                                           AnsweredCommand{"beep", 7, "s", false},
                                           AnsweredCommand{"copy", 8, "p", false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PageStates, BeepThreeTimesRingsNineBellsAndLeavesTheSoundOff) {
    const ProgramRun run = playFile("beep_three_times");
    TextDump expected = firstQuestionPage();
    putVerdict(expected, question(1), rightLetter(1), 1, 0);
    putAfterAnswer(expected, "s");
    expected.put(19, 70, "Sound off", onGrey(15));
    expectScreen(run.snap("beeped"), pointerOn(expected, beepButton()), "the page after three beeps");

    const SoundLog log = soundLog(run);
    EXPECT_EQ(log.bells, 9);
    plumwick::PlayerSettings settings;
    EXPECT_EQ(log.entries, tuneEntries(repeated('N', 2), settings)) << "the answer judged with the sound off is silent";
    EXPECT_EQ(log.bellsBeforeEntry, static_cast<int>(log.entries.size())) << "the bells come after the answer's tune";

    // "next" goes on to question 2 as usual; its answer is judged in silence.
    const TextDump silent = run.snap("silent_answer");
    EXPECT_EQ(silent.text(16, 35, 13), "C O R R E C T");
    EXPECT_EQ(silent.text(23, 19, 25), "Correct  2      Wrong  0 ");
}

TEST(QuestionPage, LongerCountsPushTheScoreRightAndWrongStillStartsAtColumn35) {
    // Question 1 answered right a hundred times, by jumping back to it.
    std::string script = intoQuiz() + answerWith(rightLetter(1));
    for (int count = 2; count <= 100; ++count) {
        script += jumpTyping("1") + answerWith(rightLetter(1));
        if (count == 12 || count == 100) script += "snap count" + std::to_string(count) + "\n";
    }
    const ProgramRun run = play(script);
    EXPECT_EQ(run.snap("count12").text(23, 19, 25), "Correct  12     Wrong  0 ");
    // The fifth blank after 100 would be column 35; "Wrong " is written over it.
    EXPECT_EQ(run.snap("count100").text(23, 19, 25), "Correct  100    Wrong  0 ");
}

TEST(Fetch, EachFetchTakesOneWaitingKeyAndAnEscEndsTheRunBeforeTheQuestionIsRead) {
    const ProgramRun run = playFile("esc_at_fetch");
    EXPECT_TRUE(endedByTheProgram(run));
    EXPECT_TRUE(run.hasSnap("question2")) << "the x before the Esc was dropped at the first fetch";
    EXPECT_EQ(run.snap("question2").text(1, 1, 5), " 2.  ");
    // The run ended on question 2 answered, after "next" (which leaves the clicked letter):
    // question 3 was never written.
    const TextDump final = run.snap("final");
    EXPECT_EQ(final.text(1, 1, 5), " 2.  ");
    EXPECT_EQ(final.text(16, 31, 1), rightLetter(2));
    EXPECT_EQ(final.text(16, 35, 13), "C O R R E C T");
}

}  // namespace

namespace {

TEST(QuestionPage, ARightAndAWrongVerdictLookAsTheirGoldens) {
    // Judged straight on the quiz's state, with a record of the test's own, so that the
    // goldens hold whatever the bank says: an explanation as long as the bank allows, filling
    // row 18 and running on into row 19, judged right and then wrong over the right verdict.
    plumtest::CopyConsole quiz("", plumtest::captureToFile, "verdicts");
    plumwick::PlumwickState& s = quiz.state();
    ASSERT_TRUE(quiz.run(plumtest::startQuiz));
    s.sound.soundOn = 0;
    s.record.answer = "c";
    s.record.explanation =
        "An explanation as long as the bank lets one be, written for the test alone: its "
        "first row fills the whole row, and the rest goes on in row 19 up to column 78.";
    s.commandLetter = "c";
    ASSERT_TRUE(quiz.run(plumwick::judgeAnswer));
    EXPECT_TRUE(plumtest::matchesGolden(quiz.screen(), "verdict_right"));
    s.commandLetter = "a";
    ASSERT_TRUE(quiz.run(plumwick::judgeAnswer));
    EXPECT_TRUE(plumtest::matchesGolden(quiz.screen(), "verdict_wrong"));
    EXPECT_EQ(s.rightCount, 1);
    EXPECT_EQ(s.wrongCount, 1);
}

TEST(QuestionPage, TheCountsStopAt32767InsteadOfTurningNegative) {
    // Judged straight on the quiz's state: 32,768 answers by script would take minutes.
    plumtest::CopyConsole quiz("", plumtest::captureToFile, "score");
    plumwick::PlumwickState& s = quiz.state();
    s.rightCount = 32766;
    s.wrongCount = 32767;
    s.record.answer = "b";
    for (const char* letter : {"b", "b", "c"}) {
        s.commandLetter = letter;
        quiz.run([](plumwick::PlumwickState& state) { plumwick::judgeAnswer(state); });
    }
    EXPECT_EQ(s.rightCount, 32767);
    EXPECT_EQ(s.wrongCount, 32767);
    EXPECT_EQ(quiz.screen().text(23, 19, 29), "Correct  32767  Wrong  32767 ");
}

}  // namespace
