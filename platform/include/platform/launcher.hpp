#pragma once
// Starts a program on the console host that its command line asks for.
#include <cstdint>
#include <functional>
#include <string>

namespace pc {

class Console;

// A square picture of the program for the window's icon: red, green, blue bytes, row by row.
struct ProgramIcon {
    int size_px = 0;
    const std::uint8_t* rgb = nullptr;
};

struct ProgramInfo {
    std::string command;  // "plumw10"
    std::string title;    // "Plumwick": the window title
    std::string version;
    // Whether the program can run on a text terminal.
    bool textTerminal = false;
    ProgramIcon icon = {};  // none when size_px is 0
    // Which of the console's devices the program uses: a program that makes no sound opens no
    // sound device, one that never prints or writes files gets no printer or drive C (and no
    // options for them).
    bool sound = true;
    bool printer = true;
    bool driveC = true;
    bool timeOfDay = true;  // reads the clock (for a random seed)
};

// Reads the host options (--headless SCRIPT --out DIR, --no-mouse, --drive-c DIR, --lpt1 FILE,
// --mute, --clock HH:MM:SS, --help, --version, and the backends' own), builds the console
// on the chosen host, runs `program` and returns the exit status. A run ended by a signal
// (SIGTERM, SIGHUP, SIGINT, SIGQUIT) puts the host back and then dies by that signal.
int runProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<void(Console&)>& program);

}  // namespace pc
