#pragma once
// The user's folders as the desktop names them in user-dirs.dirs (pictures, documents): the
// line of the folder's variable in $XDG_CONFIG_HOME/user-dirs.dirs (else
// ~/.config/user-dirs.dirs), else the folder's usual place under the home folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The folder that `variable`'s line ("XDG_PICTURES_DIR") of a user-dirs.dirs text names:
// VARIABLE="PATH" with PATH absolute or "$HOME/..." (the file is read as text; no shell runs
// it), the last such line if there are several. Nothing when there is no such line or its
// value is neither.
std::optional<std::filesystem::path> desktopFolderOf(std::string_view userDirsText, std::string_view variable,
                                                     const std::filesystem::path& home);

// The folder `variable` names for this user now, when it is an existing folder other than the
// home folder itself (which means "none" to the desktop); else `underHome` in the home folder
// when that exists; else nothing. A user-dirs.dirs that is not a small regular file (or a link
// to one) counts as none, and the line that says so goes into `ignored` (else it is made
// empty).
std::optional<std::filesystem::path> desktopFolder(std::string_view variable, const std::filesystem::path& underHome,
                                                   std::string* ignored = nullptr);

}  // namespace pc
