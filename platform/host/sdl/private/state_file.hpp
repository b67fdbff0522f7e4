#pragma once
// A small file the window keeps for the program's next run (its place and size, the renderer
// found to be worth asking for), in the user's state folder: found, and written whole or not
// at all, so that two runs ending together or a full disk never leave half a file.
#include <filesystem>
#include <optional>
#include <string>

namespace pc {

// $XDG_STATE_HOME/<program>/<name>, else ~/.local/state/<program>/<name>; nothing when there
// is neither.
std::optional<std::filesystem::path> stateFile(const std::string& title, const std::string& name);

// Writes `text` beside `file` and renames it into place, making the folder. False when it
// cannot (nothing is left behind then).
bool writeStateFile(const std::filesystem::path& file, const std::string& text);

}  // namespace pc
