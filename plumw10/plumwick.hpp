#pragma once
#include "platform/console.hpp"
#include "question_bank.hpp"

namespace plumwick {

// The whole quiz, from the mouse check to "exit", on the built-in bank.
void run(pc::Console& console);

// The same on another bank (a quiz of the player's own, own_bank.hpp).
void runOnBank(pc::Console& console, QuestionBank bank);

}  // namespace plumwick
