#pragma once
// The quiz's page flow: each page procedure draws its page or waits in its loop and says which
// step comes next. The program ends from inside a page through Console::end().

namespace plumwick {

struct PlumwickState;

enum class Page {
    startUp,       // mouse check, pointer, screen, seed, sound switch, buttonTable
    openingPage,   // the title page with "exit" and "next"
    quizFrame,     // the nine buttons, the break-key traps, the Enter check
    nextQuestion,  // the Esc check, then the next record or the end of the bank
    questionPage,  // write the current record
    unanswered,    // wait for "a" to "d" or "exit", then judge
    answered,      // wait for "next", "exit", "beep", "jump" or "copy"
    jump,          // ask for a number, search the bank for it
    endOfBank,     // the closing announcement and the end siren
    finalPage,     // the rating, the closing tunes and lines
    finalWait,     // "copy" (the bank listing) and "exit"
};

Page startUp(PlumwickState& s);
Page showOpeningPage(PlumwickState& s);
Page buildQuizFrame(PlumwickState& s);
Page fetchNextQuestion(PlumwickState& s);
Page showQuestionPage(PlumwickState& s);
Page waitUnanswered(PlumwickState& s);
Page waitAnswered(PlumwickState& s);
Page jumpToQuestion(PlumwickState& s);
Page endOfBank(PlumwickState& s);
Page showFinalPage(PlumwickState& s);
Page waitFinalPage(PlumwickState& s);

}  // namespace plumwick
