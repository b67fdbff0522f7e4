#include <string>

#include "colours.hpp"
#include "copy.hpp"
#include "pages.hpp"
#include "state.hpp"
#include "wait_loop.hpp"

namespace plumwick {

namespace {

// Rows 18 and 19 hold the explanation; column 80 of both is left alone.
constexpr int explanationEraseLength = 79;

// Every command of the answered page but "jump" first shows its letter over the clicked one
// and takes the right letter and the explanation off the page, so that a copy shows the page
// without them.
void afterAnswerStep(PlumwickState& s) {
    pc::TextScreen& text = s.console.text;
    text.setColour(colour::brightWhite);
    text.locate(16, 31);
    text.writeLine(s.commandLetter);
    text.locate(17, 8);
    text.write("  ");
    text.locate(18, 1);
    text.write(std::string(explanationEraseLength, ' '));
    text.locate(19, 1);
    text.write(std::string(explanationEraseLength, ' '));
}

}  // namespace

Page waitAnswered(PlumwickState& s) {
    // The options are no longer live: a question is answered once.
    waitForCommand(s, {buttonNext, buttonExit, buttonBeep, buttonJump, buttonCopy});
    if (s.commandLetter == "j") return Page::jump;
    afterAnswerStep(s);
    if (s.commandLetter == "q") s.console.end();
    if (s.commandLetter == "s") {
        toggleSound(s.sound, s.tunePlayer, s.console);
        return Page::answered;
    }
    if (s.commandLetter == "p") {
        pageCopy(s);
        return Page::answered;
    }
    return Page::nextQuestion;
}

}  // namespace plumwick
