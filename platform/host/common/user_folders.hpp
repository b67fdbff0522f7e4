#pragma once
// The user's own folders as the desktop names them: a base folder from its environment
// variable ($XDG_DATA_HOME, $XDG_STATE_HOME, $XDG_CONFIG_HOME) or its place under the home
// folder, and a program's folder under it.
#include <filesystem>
#include <optional>
#include <string>

namespace pc {

// `variableValue` (the variable's value, may be null) when it is an absolute path; else
// `home`/`underHome` when `home` is an absolute path and an existing folder; else nothing. A
// relative value is ignored, as the desktop's rules say, and so is a relative home.
std::optional<std::filesystem::path> userBaseFolder(const char* variableValue, const char* home,
                                                    const std::filesystem::path& underHome);

// The same with the values of the environment: `variable` and HOME.
std::optional<std::filesystem::path> userBaseFolder(const char* variable, const std::filesystem::path& underHome);

// A program's folder name under a base folder: its title in lower case ("plumwick").
std::string programFolderName(const std::string& title);

// Why the home folder cannot hold a program's folders (HOME unset or empty, relative, or not
// an existing folder); empty when it can.
std::string homeProblem(const char* home);

}  // namespace pc
