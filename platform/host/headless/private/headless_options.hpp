#pragma once
// The headless host's own options (--headless SCRIPT --out DIR, --wav FILE), read through its
// table (host_entry.cpp).
#include <filesystem>
#include <optional>
#include <string>

#include "platform/option_table.hpp"

namespace pc {

struct HeadlessOptions {
    std::string script;  // path, or "-" for standard input
    std::filesystem::path outDir;
    std::optional<std::filesystem::path> wav;  // the run's sound as a WAV file
};

// What the headless host's options gave (the launcher makes the host only when --headless is
// given, and its table then holds that --out is).
HeadlessOptions headlessOptions(const GivenOptions& given);

}  // namespace pc
