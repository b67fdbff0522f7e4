#include "pages.hpp"
#include "state.hpp"
#include "wait_loop.hpp"

namespace plumwick {

// Writing the current record onto the page and judging the answer are still to come; for
// now the page waits in its unanswered loop, with the option buttons clicking but doing
// nothing, until "exit".
Page showQuestionPage(PlumwickState& s) {
    for (;;) {
        waitForCommand(s, {buttonA, buttonB, buttonC, buttonD, buttonExit});
        if (s.commandLetter == "q") s.console.end();
    }
}

}  // namespace plumwick
