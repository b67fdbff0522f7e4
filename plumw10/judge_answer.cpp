#include "judge_answer.hpp"

#include <cstdint>
#include <string>

#include "colours.hpp"
#include "platform/number_text.hpp"
#include "state.hpp"

namespace plumwick {

namespace {

// A count stops at the largest its 16 bits hold (the score line has room for it) rather
// than wrap to a negative score.
constexpr std::int16_t maxScoreCount = INT16_MAX;

}  // namespace

void judgeAnswer(PlumwickState& s) {
    pc::TextScreen& text = s.console.text;
    text.setColour(colour::lightBlue);
    text.locate(16, 31);
    text.writeLine(s.commandLetter);
    text.locate(16, 35);
    if (s.commandLetter == "q") {
        // The page stays as it is, with the "q" showing.
        text.setColour(colour::black);
        s.console.end();
    }

    if (s.commandLetter == s.record.answer) {
        if (s.rightCount < maxScoreCount) ++s.rightCount;
        s.sound.lastAnswerRight = 1;
        text.setColour(colour::green);
        text.writeLine("C O R R E C T");
    } else {
        // Trailing blanks as long as the right verdict, so either covers the other.
        text.setColour(colour::red);
        text.writeLine("W R O N G    ");
        if (s.wrongCount < maxScoreCount) ++s.wrongCount;
        // A wrong answer hears its tune once at the verdict and once more with the score.
        answerFeedback(s.sound, s.tunePlayer);
    }

    text.setColour(colour::brightWhite);
    text.locate(17, 1);
    text.write("Answer: ");
    text.setColour(colour::yellow);
    text.writeLine(s.record.answer);

    // An explanation longer than a row runs on into row 19.
    text.setColour(colour::brightWhite);
    text.locate(18, 1);
    text.writeLine(s.record.explanation);

    text.setColour(colour::black);
    text.locate(22, 15);
    text.writeLine("P r o g r e s s i v e   s c o r e  ");
    // The blanks after each count cover what a longer count left before.
    text.locate(23, 19);
    text.setColour(colour::green);
    text.writeLine("Correct " + pc::numberText(s.rightCount) + "    ");
    text.locate(23, 35);
    text.setColour(colour::red);
    text.writeLine("Wrong " + pc::numberText(s.wrongCount) + " ");

    answerFeedback(s.sound, s.tunePlayer);
    text.setColour(colour::lightBlue);
}

}  // namespace plumwick
