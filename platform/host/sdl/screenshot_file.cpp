/*
 * Names a picture by its command and the local time to the second, then writes it as a PNG into an
 * existing folder, returning the path, or nothing with the reason in `why`.
 */
#include "private/screenshot_file.hpp"

#include <cerrno>
#include <cstring>

#include "picture_files/png_file.hpp"

namespace pc {

namespace fs = std::filesystem;

fs::path screenshotPath(const fs::path& folder, const std::string& command, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = command + "-" + stamp;
    fs::path path = folder / (stem + ".png");
    std::error_code ec;
    // A second picture within the same second ends in "-2"; an error from `exists` counts as
    // false, so it ends the search.
    for (int n = 2; fs::exists(path, ec); ++n) path = folder / (stem + "-" + std::to_string(n) + ".png");
    return path;
}

std::optional<fs::path> writeScreenshot(const Picture& picture, const fs::path& folder, const std::string& command,
                                        fs::path& tried, std::string& why) {
    // Set before the folder is checked, so the caller's failure message can name the file too.
    tried = screenshotPath(folder, command, std::time(nullptr));
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        why = fs::exists(folder, ec) ? "not a folder" : "no such folder";
        return std::nullopt;
    }
    // The picture is written beside its name and named when complete, so nothing half-made
    // is ever left behind.
    if (!writePng(tried, picture, &why)) return std::nullopt;
    return tried;
}

}  // namespace pc
