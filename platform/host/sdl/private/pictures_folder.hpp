#pragma once
// Where the player's pictures go, as the desktop names the folder: the XDG_PICTURES_DIR line
// of $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config/user-dirs.dirs), else ~/Pictures, else
// the current folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The folder of the XDG_PICTURES_DIR line of a user-dirs.dirs text: XDG_PICTURES_DIR="PATH"
// with PATH absolute or "$HOME/..." (the file is read as text; no shell runs it). Nothing when
// there is no such line or its value is neither.
std::optional<std::filesystem::path> picturesDirOf(std::string_view userDirsText, const std::filesystem::path& home);

// The pictures folder for this user now: the folders above that exist, in that order. A
// user-dirs.dirs that is not a small regular file (or a link to one) counts as none, and the
// line that says so goes into `ignored` (else it is made empty).
std::filesystem::path picturesFolder(std::string* ignored = nullptr);

}  // namespace pc
