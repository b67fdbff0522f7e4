#pragma once
// Starts a program on the console host that its command line asks for.
#include <functional>

#include "platform/program_info.hpp"

namespace pc {

class Console;

// Reads the host options (--headless SCRIPT --out DIR, --no-mouse, --drive-c DIR, --lpt1 FILE,
// --mute, --clock HH:MM:SS, --help, --version, and the backends' own), builds the console
// on the chosen host, runs `program` and returns the exit status. A run ended by a signal
// (SIGTERM, SIGHUP, SIGINT, SIGQUIT) puts the host back and then dies by that signal.
int runProgram(int argc, char** argv, const ProgramInfo& info, const std::function<void(Console&)>& program);

}  // namespace pc
