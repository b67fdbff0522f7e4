#pragma once
// The quiz's page flow: each page procedure draws its page, waits in its loop and says which
// page comes next. The program ends from inside a page through Console::end().

namespace plumwick {

struct PlumwickState;

enum class Page {
    startUp,       // mouse check, pointer, screen, seed, sound switch, buttonTable
    openingPage,   // the title page with "exit" and "next"
    quizFrame,     // the nine buttons, the break-key traps, the Enter check
    nextQuestion,  // fetch the next record
    questionPage,  // show the current record and wait for an answer
    finalPage,     // the end of the bank
};

Page startUp(PlumwickState& s);
Page showOpeningPage(PlumwickState& s);
Page buildQuizFrame(PlumwickState& s);
Page fetchNextQuestion(PlumwickState& s);
Page showQuestionPage(PlumwickState& s);
Page showFinalPage(PlumwickState& s);

}  // namespace plumwick
