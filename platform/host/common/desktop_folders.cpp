#include "desktop_folders.hpp"

#include <cstdlib>
#include <sstream>

#include "small_file.hpp"
#include "user_folders.hpp"

namespace pc {

namespace fs = std::filesystem;

std::optional<fs::path> desktopFolderOf(std::string_view text, std::string_view variable, const fs::path& home) {
    const std::string key = std::string(variable) + "=";
    std::optional<fs::path> found;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // The file's own escapes: a backslash keeps the character after it.
        std::string path;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            path += value[i];
        }
        if (path == "$HOME" || path.starts_with("$HOME/")) {
            if (home.empty()) continue;
            found = home / path.substr(std::min<std::size_t>(path.size(), 6));
        } else if (fs::path(path).is_absolute()) {
            found = fs::path(path);
        }
        // A later line wins, as when the file is read by a shell.
    }
    return found;
}

std::optional<fs::path> desktopFolder(std::string_view variable, const fs::path& underHome, std::string* ignored) {
    std::error_code ec;
    const char* homeValue = std::getenv("HOME");
    const fs::path home = homeProblem(homeValue).empty() ? fs::path(homeValue) : fs::path();
    if (ignored) ignored->clear();
    if (const auto config = userBaseFolder("XDG_CONFIG_HOME", ".config")) {
        // The desktop's file, which a user may keep elsewhere and link to: a link is followed,
        // but only to a small regular file.
        const fs::path userDirs = *config / "user-dirs.dirs";
        const SmallFileRead read = readSmallFile(userDirs, LinkAtPlace::followed);
        if (ignored && !read.ignored.empty()) *ignored = ignoredFileLine(userDirs, read.ignored);
        const auto named = desktopFolderOf(read.file ? read.file->text : std::string(), variable, home);
        // The home folder itself as the folder means "none set" to the desktop.
        if (named && fs::is_directory(*named, ec) && !fs::equivalent(*named, home, ec)) return *named;
    }
    if (!home.empty() && fs::is_directory(home / underHome, ec)) return home / underHome;
    return std::nullopt;
}

}  // namespace pc
