#include "private/state_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "common/user_folders.hpp"

namespace pc {

namespace fs = std::filesystem;

namespace {

bool writeWhole(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new file of our own at `path`, never through a link or into something that is there.
int createOwn(const fs::path& path) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0 && errno == EEXIST) {
        // Left by an earlier run of the same process number, or put there: either way not a
        // file of this run's, and the name is taken away from it (a link itself, not what it
        // names).
        ::unlink(path.c_str());
        fd = ::open(path.c_str(), flags, 0666);
    }
    return fd;
}

}  // namespace

std::optional<fs::path> stateFile(const std::string& title, const std::string& name) {
    const std::optional<fs::path> base = userBaseFolder("XDG_STATE_HOME", fs::path(".local") / "state");
    if (!base) return std::nullopt;
    return *base / programFolderName(title) / name;
}

std::optional<SmallFile> readStateFile(const fs::path& file, std::string* ignoredLine) {
    SmallFileRead read = readSmallFile(file, LinkAtPlace::ignored);
    if (ignoredLine) *ignoredLine = read.ignored.empty() ? std::string() : ignoredFileLine(file, read.ignored);
    return std::move(read.file);
}

bool writeStateFile(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Named by the process, so two runs writing at once each rename a whole file of their own.
    const fs::path temporary = file.string() + ".new-" + std::to_string(::getpid());
    const int fd = createOwn(temporary);
    if (fd < 0) return false;
    const bool written = writeWhole(fd, text);
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename takes the place whatever is there, a link included, which is replaced and
    // never followed.
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace pc
