#include "private/state_file.hpp"

#include <unistd.h>

#include <fstream>

#include "common/user_folders.hpp"

namespace pc {

namespace fs = std::filesystem;

std::optional<fs::path> stateFile(const std::string& title, const std::string& name) {
    const std::optional<fs::path> base = userBaseFolder("XDG_STATE_HOME", fs::path(".local") / "state");
    if (!base) return std::nullopt;
    return *base / programFolderName(title) / name;
}

bool writeStateFile(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Named by the process, so two runs writing at once each rename a whole file of their own.
    const fs::path temporary = file.string() + ".new-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) fs::remove(temporary, ec);
    return !ec;
}

}  // namespace pc
