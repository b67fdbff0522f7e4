#pragma once
// What a program tells the console host about itself: its names, its icon, and which of the
// console's devices it uses.
#include <cstdint>
#include <string>

namespace pc {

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

}  // namespace pc
