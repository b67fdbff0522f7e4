#pragma once
// The quiz's own options: --bank FILE plays a quiz of the player's instead of the built-in
// bank, --check-bank FILE says what is wrong with one and ends.
#include <optional>

#include "platform/console.hpp"
#include "platform/option_table.hpp"
#include "platform/program_info.hpp"

namespace snarlgate {

// The two options' rows, for ProgramInfo::options.
pc::OptionTable bankOptions();

// Before any host opens (ProgramInfo::beforeRun): --check-bank's report and its end (status 0
// when the file plays, 1 when not); --bank with a file that does not play ends with the same
// lines and status 2; otherwise the run goes on.
std::optional<pc::EarlyEnd> settleBank(const pc::GivenOptions& given);

// The quiz on the bank --bank gave, or on the built-in one.
void runGiven(pc::Console& console, const pc::GivenOptions& given);

}  // namespace snarlgate
