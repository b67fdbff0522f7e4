#pragma once
// The reader after the last question: a warm-up riddle, its answer below it, then fourteen
// text pages, all read line by line from the bank.
#include "page.hpp"

namespace snarlgate {

struct SnarlgateState;

// The warm-up riddle's 12 lines on a fresh page.
Page startRiddle(SnarlgateState& s);
// Its answer, 4 lines added below the riddle.
Page revealRiddleAnswer(SnarlgateState& s);
// The next text page of 17 lines.
Page showRiddlePage(SnarlgateState& s);

}  // namespace snarlgate
