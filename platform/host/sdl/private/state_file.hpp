#pragma once
// A small file the window keeps for the program's next run (its place and size, the renderer
// found to be worth asking for), in the user's state folder: found, and written whole or not
// at all, so that two runs ending together or a full disk never leave half a file. Read as
// the hosts' own small files are (common/small_file.hpp): a link or anything but a small
// regular file at its place counts as no file.
#include <filesystem>
#include <optional>
#include <string>

#include "common/small_file.hpp"

namespace pc {

// $XDG_STATE_HOME/<program>/<name>, else ~/.local/state/<program>/<name>; nothing when there
// is neither.
std::optional<std::filesystem::path> stateFile(const std::string& title, const std::string& name);

// What `file` holds; nothing when it is missing or not taken, and then, when something was
// there, the line that says why in `ignoredLine` (else it is made empty).
std::optional<SmallFile> readStateFile(const std::filesystem::path& file, std::string* ignoredLine);

// Writes `text` beside `file` and renames it into place, making the folder. False when it
// cannot (nothing is left behind then). The file beside is made anew, never through a link.
bool writeStateFile(const std::filesystem::path& file, const std::string& text);

}  // namespace pc
