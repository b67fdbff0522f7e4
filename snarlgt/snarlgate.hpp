#pragma once
#include "platform/console.hpp"

namespace snarlgate {

// The whole quiz, from the intro page to "EXIT".
void run(pc::Console& console);

}  // namespace snarlgate
