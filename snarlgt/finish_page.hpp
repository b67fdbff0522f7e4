#pragma once
// The last page, after the riddle: only "EXIT" leads anywhere.
#include "page.hpp"

namespace snarlgate {

struct SnarlgateState;

// A click where the lowered "next" button would be shows the page again.
Page showFinishPage(SnarlgateState& s);

}  // namespace snarlgate
