#pragma once
// The host folder that is drive C: one the player names, which must be there already, or the
// program's own default folder, which is made when missing.
#include <filesystem>
#include <string>

namespace pc {

struct DriveFolder {
    std::filesystem::path path;
    std::string error;  // one line for the player; empty when `path` is good
};

// A folder given with --drive-c: it must exist, be a folder and be enterable. Never made.
DriveFolder givenDriveFolder(const std::filesystem::path& folder);

// The default: `folderName`/drive_c under $XDG_DATA_HOME, else under ~/.local/share, made
// when missing. With neither XDG_DATA_HOME nor a home folder it is an error; a home folder
// is never made.
DriveFolder defaultDriveFolder(const std::string& folderName);

}  // namespace pc
