#pragma once
// What a program tells the console host about itself: its names, its icon, which of the
// console's devices it uses, and its own options.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/option_table.hpp"

namespace pc {

// A square picture of the program for the window's icon: red, green, blue bytes, row by row.
struct ProgramIcon {
    int size_px = 0;
    const std::uint8_t* rgb = nullptr;
};

// A command that ends before any host opens: what it writes to standard output and to
// standard error, and its exit status.
struct EarlyEnd {
    int status = 0;
    std::string out = {};
    std::string err = {};
};

struct ProgramInfo {
    std::string command;  // "plumw10"
    std::string title;    // "Plumwick": the window title
    std::string version;
    // Whether the program can run on a text terminal.
    bool textTerminal = false;
    ProgramIcon icon = {};  // none when size_px is 0
    // The program's id on the desktop ("io.github.pcquiz.plumw10"), its menu entry's name: the
    // window names itself by it (Wayland's app_id, X's WM_CLASS), so that the desktop finds
    // the entry and its icon for the window. None: the window's own default.
    std::string desktopId = {};
    // Which of the console's devices the program uses: a program that makes no sound opens no
    // sound device, one that never prints or writes files gets no printer or drive C (and no
    // options for them).
    bool sound = true;
    bool printer = true;
    bool driveC = true;
    bool timeOfDay = true;  // reads the clock (for a random seed)
    // The program's own options, composed with the hosts' and the console's: read, checked and
    // listed in --help as theirs are, and handed to the program (launcher.hpp).
    OptionTable options = {};
    // What the program settles from its own options once the command line is read and the
    // files its options name are read, before any host opens (a file of its own to check):
    // none to go on with the run, or the end of the command.
    std::function<std::optional<EarlyEnd>(const GivenOptions& given)> beforeRun = {};
};

}  // namespace pc
