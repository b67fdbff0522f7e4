#pragma once
// A program's command line as the launcher composes it from the list of hosts: the switches
// that ask for a host, each host's own options, the console's, the program's own, and the
// command's (--help, --version), in the order of --help.
#include <string>
#include <vector>

#include "common/command_line.hpp"
#include "platform/program_info.hpp"

namespace pc {

// The tables, in the order of --help and of the checks of options given together (the
// program's tables live as long as `info`).
OptionTables commandLineTables(const ProgramInfo& info);

// The whole of --help: how the program is started, which host it plays on when none is asked
// for, and every option it takes.
std::string commandHelp(const ProgramInfo& info);

}  // namespace pc
