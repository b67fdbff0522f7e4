/*
 * Finds the pictures folder through the shared desktop-folder lookup, falling back to the current
 * folder, or to "." when the system cannot name that one without an error.
 */
#include "private/pictures_folder.hpp"

#include "common/desktop_folders.hpp"

namespace pc {

namespace fs = std::filesystem;

std::optional<fs::path> picturesDirOf(std::string_view text, const fs::path& home) {
    return desktopFolderOf(text, "XDG_PICTURES_DIR", home);
}

fs::path picturesFolder(std::string* ignored) {
    if (auto folder = desktopFolder("XDG_PICTURES_DIR", "Pictures", ignored)) return *folder;
    std::error_code ec;
    fs::path current = fs::current_path(ec);
    return ec ? fs::path(".") : current;
}

}  // namespace pc
