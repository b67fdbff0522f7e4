#include <string>

#include "colours.hpp"
#include "judge_answer.hpp"
#include "pages.hpp"
#include "platform/number_text.hpp"
#include "state.hpp"
#include "wait_loop.hpp"

namespace plumwick {

namespace {

// The clicked letter at column 31 and the verdict up to column 53 go, so a fresh page shows
// neither.
constexpr int verdictAreaLength = 23;

}  // namespace

Page showQuestionPage(PlumwickState& s) {
    pc::TextScreen& text = s.console.text;
    const QuestionRecord& r = s.record;
    // The bank's questions are wrapped for the five-column prefix "##.  ", so a padded
    // question fills row 1 and row 2 up to column 67.
    text.locate(1, 1);
    text.setColour(colour::black);
    text.writeLine(pc::twoDigitField(r.number) + "  " + r.question);

    text.setColour(colour::yellow);
    text.locate(4, 11);
    text.writeLine(r.optionA);
    text.locate(7, 11);
    text.writeLine(r.optionB);
    text.locate(10, 11);
    text.writeLine(r.optionC);
    text.locate(13, 11);
    text.writeLine(r.optionD);

    text.setColour(colour::black);
    text.locate(16, 31);
    text.write(std::string(verdictAreaLength, ' '));
    text.locate(16, 11);
    text.writeLine("Click  a,b,c, or d ");
    return Page::unanswered;
}

Page waitUnanswered(PlumwickState& s) {
    // Only the options and "exit" are live: "next" and the other commands wait for a verdict.
    waitForCommand(s, {buttonA, buttonB, buttonC, buttonD, buttonExit});
    judgeAnswer(s);
    return Page::answered;
}

}  // namespace plumwick
