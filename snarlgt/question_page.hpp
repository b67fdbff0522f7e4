#pragma once
// A question page: the next trick question on the frame the loop head drew, the answer
// wait, the tick or the cross with the explanation, and the hidden jump.
#include "page.hpp"

namespace snarlgate {

struct SnarlgateState;
struct TrickQuestion;
struct TextBank;

// The next 11 items of the bank as one record.
TrickQuestion readTrickQuestion(TextBank& bank);

// The question frame, then the riddle once the 38 questions are used up, or the next record
// on its page (the finish page for the end record). Ends in the answer wait, and after
// judging in the wait for "next"; returns the page that comes next.
Page showQuestionPage(SnarlgateState& s);

}  // namespace snarlgate
