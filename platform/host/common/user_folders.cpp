#include "user_folders.hpp"

#include <cctype>
#include <cstdlib>

namespace pc {

namespace fs = std::filesystem;

std::optional<fs::path> userBaseFolder(const char* variableValue, const char* home, const fs::path& underHome) {
    if (variableValue && *variableValue && fs::path(variableValue).is_absolute()) return fs::path(variableValue);
    if (!homeProblem(home).empty()) return std::nullopt;
    return fs::path(home) / underHome;
}

std::optional<fs::path> userBaseFolder(const char* variable, const fs::path& underHome) {
    return userBaseFolder(std::getenv(variable), std::getenv("HOME"), underHome);
}

std::string programFolderName(const std::string& title) {
    std::string folder = title;
    for (char& c : folder) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folder;
}

std::string homeProblem(const char* home) {
    if (!home || !*home) return "HOME is not set";
    // A relative home would name a different folder from each folder the program starts in.
    if (!fs::path(home).is_absolute()) return "HOME is not an absolute path";
    std::error_code ec;
    // A home is the user's, made by the system: a missing one is never made here.
    if (!fs::is_directory(home, ec)) return std::string("the home folder ") + home + " does not exist";
    return {};
}

}  // namespace pc
