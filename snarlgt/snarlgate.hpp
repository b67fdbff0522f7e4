#pragma once
#include <string_view>

#include "platform/console.hpp"

namespace snarlgate {

// The whole quiz, from the intro page to "EXIT", on its built-in bank.
void run(pc::Console& console);

// The same on another bank text of the same layout.
void runOnBank(pc::Console& console, std::string_view bankText);

}  // namespace snarlgate
