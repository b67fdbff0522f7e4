/*
 * Drives the quiz as a state machine: one state object lives for the whole run, and the loop calls
 * the page procedure of the current step and takes its return value as the next step.
 */
#include "plumwick.hpp"

#include "pages.hpp"
#include "state.hpp"

namespace plumwick {

void run(pc::Console& console) { runOnBank(console, QuestionBank::builtIn()); }

void runOnBank(pc::Console& console, QuestionBank bank) {
    PlumwickState s(console, std::move(bank));
    // Each page says which comes next, so however long the quiz runs the stack stays flat.
    Page page = Page::startUp;
    // No case leaves this loop. A new Page value needs its own case, or page would keep that value
    // and the loop would spin.
    for (;;) {
        switch (page) {
            case Page::startUp: page = startUp(s); break;
            case Page::openingPage: page = showOpeningPage(s); break;
            case Page::quizFrame: page = buildQuizFrame(s); break;
            case Page::nextQuestion: page = fetchNextQuestion(s); break;
            case Page::questionPage: page = showQuestionPage(s); break;
            case Page::unanswered: page = waitUnanswered(s); break;
            case Page::answered: page = waitAnswered(s); break;
            case Page::jump: page = jumpToQuestion(s); break;
            case Page::endOfBank: page = endOfBank(s); break;
            case Page::finalPage: page = showFinalPage(s); break;
            case Page::finalWait: page = waitFinalPage(s); break;
        }
    }
}

}  // namespace plumwick
