#include "next_wait.hpp"

#include "pointer.hpp"
#include "state.hpp"

namespace snarlgate {

void waitForNext(SnarlgateState& s, const HitArea& next) {
    // "EXIT" in the top right corner comes first in reading order, "next" below the text.
    s.console.guide.setClickPlaces({clickPlaceOf(exitArea), clickPlaceOf(next)});
    for (;;) {
        readPointer(s);
        if (s.leftButton && s.rightButton) pointerMoveTo(s.console.mouse, 160, 120);
        // A click is the left button being down now; there is no wait for its release.
        if (!s.leftButton) continue;
        if (inside(next, s.pointerX, s.pointerY)) {
            s.clickedLabel = "next";
            return;
        }
        if (inside(exitArea, s.pointerX, s.pointerY)) {
            s.clickedLabel = "EXIT";
            endProgram(s);
        }
    }
}

Page waitNextOrExit(SnarlgateState& s, const HitArea& next) {
    waitForNext(s, next);
    if (s.riddleStep == 0) {
        ++s.themeNumber;
        return Page::questionLoopHead;
    }
    if (s.riddleStep == 1) return Page::riddleAnswer;
    if (s.riddleStep < lastRiddleStep) return Page::riddleTextPage;
    return Page::finish;
}

void endProgram(SnarlgateState& s) {
    s.console.restoreStartMode();
    s.console.end();
}

}  // namespace snarlgate
