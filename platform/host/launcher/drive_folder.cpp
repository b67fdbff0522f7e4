/*
 * Settles the host folder for drive C and returns any trouble as text instead of throwing it on.
 * Test the error first: a refused folder can still come back in the path.
 */
#include "drive_folder.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/user_folders.hpp"

namespace pc {

namespace fs = std::filesystem;

DriveFolder givenDriveFolder(const fs::path& folder) {
    std::error_code ec;
    // Links are followed, so a link to a folder passes.
    const fs::file_status status = fs::status(folder, ec);
    const std::string named = "--drive-c " + folder.string();
    if (!fs::exists(status)) return {folder, named + ": no such folder (drive C must be an existing folder)"};
    if (!fs::is_directory(status)) return {folder, named + ": not a folder"};
    // On a folder X_OK means the right to enter; a read-only one passes.
    if (::access(folder.c_str(), X_OK) != 0)
        return {folder, named + ": the folder cannot be entered (" + std::strerror(errno) + ")"};
    return {folder, {}};
}

DriveFolder defaultDriveFolder(const std::string& folderName) {
    const std::optional<fs::path> base = userBaseFolder("XDG_DATA_HOME", fs::path(".local") / "share");
    if (!base)
        return {{}, homeProblem(std::getenv("HOME")) + ", so drive C has no folder: name one with --drive-c DIR"};
    const fs::path folder = *base / folderName / "drive_c";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder's presence decides, since create_directories also returns false for one already
    // there; ec only supplies the reason.
    if (!fs::is_directory(folder))
        return {folder,
                "cannot make the folder of drive C, " + folder.string() + (ec ? " (" + ec.message() + ")" : "")};
    return {folder, {}};
}

}  // namespace pc
