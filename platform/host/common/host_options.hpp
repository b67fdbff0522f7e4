#pragma once
// The console's options, which every host reads alike (the mouse driver, drive C, LPT1, the
// sound, the clock): their table and what they gave. Each host's own options are in its own
// folder, each program's in its program info.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/option_table.hpp"

namespace pc {

struct HostOptions {
    bool noMouse = false;
    std::optional<std::filesystem::path> driveC;
    std::optional<std::string> lpt1;
    bool mute = false;
    std::optional<long> clockSeconds;  // time of day at start
};

// --lpt1 names a print queue with this in front ("cups:NAME", or "cups:" alone for the
// default); anything else is a file.
constexpr std::string_view printQueuePrefix = "cups:";

// "HH:MM:SS" as seconds since midnight; empty for anything else.
std::optional<long> parseClock(const std::string& text);

// The console's options, in the order of --help; a program without sound or a clock is told
// there that --mute, --wav and --clock change nothing for it (every program takes them, so
// that one command line runs either).
const OptionTable& consoleOptionTable();

// What the console's options gave, from a command line read through their table.
HostOptions consoleOptions(const GivenOptions& given);

}  // namespace pc
