#pragma once
// Screenshots the player asks for (F12): PNG files in the pictures folder, named after the
// program and the time, never over an earlier one.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "common/picture.hpp"

namespace pc {

// "<command>-YYYYMMDD-HHMMSS.png" in `folder` for local time `when`; "-2", "-3" ... before
// ".png" when that name is taken.
std::filesystem::path screenshotPath(const std::filesystem::path& folder, const std::string& command, std::time_t when);

// Writes `picture` to a fresh screenshot file in `folder`. Returns its path, or nothing when it
// cannot be written, with the path it tried in `tried` and the reason in `why`.
std::optional<std::filesystem::path> writeScreenshot(const Picture& picture, const std::filesystem::path& folder,
                                                     const std::string& command, std::filesystem::path& tried,
                                                     std::string& why);

}  // namespace pc
