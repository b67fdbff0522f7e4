#pragma once
// The first page: the title, the credit, the warning that every question is a trap.
#include "page.hpp"

namespace snarlgate {

struct SnarlgateState;

Page showIntroPage(SnarlgateState& s);

}  // namespace snarlgate
