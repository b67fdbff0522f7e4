#include "pages.hpp"
#include "state.hpp"
#include "wait_loop.hpp"

namespace plumwick {

// The rating and its commands are still to come; for now the end of the bank waits for
// "exit".
Page showFinalPage(PlumwickState& s) {
    waitForCommand(s, {buttonExit});
    s.console.end();
}

}  // namespace plumwick
