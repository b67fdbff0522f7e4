#include "wait_loop.hpp"

#include "state.hpp"

namespace plumwick {

void waitForCommand(PlumwickState& s, std::initializer_list<int> liveButtons) {
    for (;;) {
        if (pointerPressInfo(s) != 0) {
            for (int index : liveButtons) {
                if (buttonHit(s, index)) {
                    // The command goes out on the press; the release comes to a later wait.
                    drawButtonPressed(s, index);
                    s.commandLetter = std::string(commandLetterOf(index));
                    return;
                }
            }
        }
        // Before the first press of the run no button is drawn pressed, so a stray release
        // draws nothing.
        if (pointerReleaseInfo(s) != 0 && s.lastPressed != noButton) drawButtonRaised(s, s.lastPressed);
    }
}

}  // namespace plumwick
