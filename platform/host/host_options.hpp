#pragma once
// The console host's command-line options (the program proper reads none).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct HostOptions {
    std::optional<std::string> headlessScript;  // path, or "-" for standard input
    std::optional<std::filesystem::path> outDir;
    std::optional<std::filesystem::path> wav;  // the headless run's sound as a WAV file
    bool noMouse = false;
    std::optional<std::filesystem::path> driveC;
    std::optional<std::string> lpt1;
    bool mute = false;
    std::optional<long> clockSeconds;  // time of day at start
    bool terminal = false;
    bool window = false;
    bool help = false;
    bool version = false;
};

struct OptionsResult {
    HostOptions options;
    std::string error;  // empty when the command line is good
};

OptionsResult parseHostOptions(const std::vector<std::string>& args);

// "HH:MM:SS" as seconds since midnight; empty for anything else.
std::optional<long> parseClock(const std::string& text);

std::string hostOptionsHelp(const std::string& command);

// `text` as an error message may show it on a terminal: control characters (C0, DEL, C1) and
// bytes that are no UTF-8 as \xNN, a backslash as \\, the rest as it is.
std::string shownArgument(std::string_view text);

}  // namespace pc
