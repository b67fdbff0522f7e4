#pragma once
// The page flow: a loop over "what comes next", so that however long the player goes on
// (a button held down on "next" for an hour included) the stack stays flat.
#include "page.hpp"

namespace snarlgate {

struct SnarlgateState;

// The question-loop head: the next background theme (themes 1-8 in turn), the page count
// with its line-colour switches at 26 and 37, then the question page.
Page nextQuestionPage(SnarlgateState& s);

// The page at whose loop head a line colour switches: `ofBuiltIn` (26 or 37) of the built-in
// 38 questions, or the first page at or past the same share of `questionCount`.
int colourSwitchPage(int ofBuiltIn, int questionCount);

// Runs the pages from the intro on; it ends only by ending the program.
[[noreturn]] void runPageFlow(SnarlgateState& s);

}  // namespace snarlgate
