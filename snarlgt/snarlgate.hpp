#pragma once
#include <string_view>

#include "bank_reader.hpp"
#include "platform/console.hpp"
#include "state.hpp"

namespace snarlgate {

// The whole quiz, from the intro page to "EXIT", on its built-in bank.
void run(pc::Console& console);

// The same on another bank text of the same layout.
void runOnBank(pc::Console& console, std::string_view bankText);

// The same on a bank of another shape (a quiz of the player's own, own_bank.hpp).
void runOnBank(pc::Console& console, TextBank bank, BankShape shape);

}  // namespace snarlgate
