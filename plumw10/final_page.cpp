#include <array>
#include <string_view>

#include "colours.hpp"
#include "copy.hpp"
#include "final_rating.hpp"
#include "pages.hpp"
#include "platform/number_text.hpp"
#include "state.hpp"
#include "wait_loop.hpp"

namespace plumwick {

namespace {

// The end siren: eight passes up from 100 Hz to 2000 Hz and down again in steps of 100 Hz,
// each tone a fifth of a clock tick.
constexpr int sirenPasses = 8;
constexpr int sirenLowest_hz = 100;
constexpr int sirenHighest_hz = 2000;
constexpr int sirenStep_hz = 100;
constexpr int sirenFloor_hz = 50;  // the falling run goes on while at least this high
constexpr float sirenTone_ticks = 0.2f;

void endSiren(PlumwickState& s) {
    for (int pass = 0; pass < sirenPasses; ++pass) {
        for (int hz = sirenLowest_hz; hz <= sirenHighest_hz; hz += sirenStep_hz)
            s.tunePlayer.playTone(hz, sirenTone_ticks);
        for (int hz = sirenHighest_hz; hz >= sirenFloor_hz; hz -= sirenStep_hz)
            s.tunePlayer.playTone(hz, sirenTone_ticks);
    }
}

struct PageLine {
    int row;
    std::string_view text;
};

constexpr int closingColumn = 2;
constexpr std::array<PageLine, 4> closingLines{{
    {15, "This program was written for your pleasure by Vantreel."},
    {16, ""},
    {17, "If you know any more questions like these or you"},
    {18, "think any answers are wrong then please give me a call."},
}};

}  // namespace

Page endOfBank(PlumwickState& s) {
    pc::TextScreen& text = s.console.text;
    // Over the score label; the rest of the last question page stays while the siren sounds.
    text.locate(22, 14);
    text.setColour(colour::brightWhite);
    text.writeLine("That's it, the end of the questions.");
    // The siren is the end of the quiz itself, not an answer sound: the switch does not
    // silence it.
    endSiren(s);
    return Page::finalPage;
}

Page showFinalPage(PlumwickState& s) {
    pc::TextScreen& text = s.console.text;
    text.clear();
    text.setColour(colour::brightWhite);
    if (enoughForRating(s.rightCount + s.wrongCount, s.bank.questionCount())) s.enoughAnswers = 1;
    text.locate(1, 2);
    text.write("P L U M W I C K  -  Finished at last.");
    if (s.enoughAnswers == 0) {
        text.locate(5, 2);
        text.write("You have not answered enough questions for an IQ rating!");
    } else {
        s.percentRight = percentRight(s.rightCount, s.wrongCount);
        const Rating rating = ratingFor(s.percentRight);
        s.iqRating = rating.iqRating;
        text.locate(5, 5);
        text.writeLine("Your IQ rating is " + pc::numberText(s.iqRating));
        text.locate(6, 5);
        text.write("This means:-");
        text.locate(8, 5);
        text.write(rating.verdict);
    }
    playFinishTunes(s.sound, s.tunePlayer);
    text.setColour(colour::black);
    for (const PageLine& line : closingLines) {
        text.locate(line.row, closingColumn);
        text.writeLine(line.text);
    }
    return Page::finalWait;
}

Page waitFinalPage(PlumwickState& s) {
    drawButtonRaised(s, buttonExit);
    drawButtonRaised(s, buttonCopy);
    pointerShow(s);
    // Both buttons of this page stand raised now. The button pressed last may belong to the
    // question page ("next"); a release must not bring it back onto this one.
    s.lastPressed = noButton;
    waitForCommand(s, {buttonCopy, buttonExit});
    s.console.text.clear();
    if (s.commandLetter == "p") {
        bankListing(s);
        return Page::finalWait;
    }
    s.console.text.clear();
    s.console.end();
}

}  // namespace plumwick
