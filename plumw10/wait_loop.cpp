#include "wait_loop.hpp"

#include <algorithm>
#include <tuple>
#include <vector>

#include "state.hpp"

namespace plumwick {

namespace {

// The live buttons where a click counts, in reading order (row by row, left to right), for
// players who move the pointer from the keyboard or do not see the screen.
void tellClickPlaces(PlumwickState& s, std::initializer_list<int> liveButtons) {
    std::vector<pc::ClickPlace> places;
    places.reserve(liveButtons.size());
    for (int index : liveButtons) places.push_back(buttonPlace(s, index));
    std::sort(places.begin(), places.end(), [](const pc::ClickPlace& a, const pc::ClickPlace& b) {
        return std::tie(a.yFirst_units, a.xFirst_units) < std::tie(b.yFirst_units, b.xFirst_units);
    });
    s.console.guide.setClickPlaces(std::move(places));
}

}  // namespace

void waitForCommand(PlumwickState& s, std::initializer_list<int> liveButtons) {
    tellClickPlaces(s, liveButtons);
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
