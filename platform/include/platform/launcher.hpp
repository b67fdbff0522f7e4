#pragma once
// Starts a program on the console host that its command line asks for.
#include <functional>

#include "platform/program_info.hpp"

namespace pc {

class Console;

// Reads the command line through the option tables of the hosts, the console and the program
// (--help lists them all), builds the console on the host it asks for or the first that can
// run here, runs `program` and returns the exit status. A run ended by a signal
// (SIGTERM, SIGHUP, SIGINT, SIGQUIT) puts the host back and then dies by that signal.
int runProgram(int argc, char** argv, const ProgramInfo& info, const std::function<void(Console&)>& program);

// The same for a program with options of its own (`info.options`): `program` is handed what the
// command line gave, its own options among them.
int runProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<void(Console&, const GivenOptions&)>& program);

}  // namespace pc
