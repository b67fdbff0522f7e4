#pragma once
// The wait that ends every page but an unanswered question page: for "next" or "EXIT".
#include "buttons.hpp"
#include "page.hpp"

namespace snarlgate {

// The riddle step of the finish page: "next" on it leads to the finish page again.
constexpr int lastRiddleStep = 16;

struct SnarlgateState;

// Polls the pointer until the left button is down in `next` (then returns) or in "EXIT"
// (then ends the program). A held button counts at every poll. Left and right together
// move the pointer to (160, 120) and still count as a left click where it was read.
void waitForNext(SnarlgateState& s, const HitArea& next);

// waitForNext, then the page that "next" leads to by riddleStep: 0 the next question (on the
// next background theme), 1 the riddle's answer, 2-15 the next riddle page, 16 the finish.
Page waitNextOrExit(SnarlgateState& s, const HitArea& next);

// "EXIT": back to the display mode found at start, and the end of the program.
[[noreturn]] void endProgram(SnarlgateState& s);

}  // namespace snarlgate
