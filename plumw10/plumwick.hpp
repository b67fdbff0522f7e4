#pragma once
#include "platform/console.hpp"

namespace plumwick {

// The whole quiz, from the mouse check to "exit".
void run(pc::Console& console);

}  // namespace plumwick
