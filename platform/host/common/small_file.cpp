#include "small_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "common/shown_argument.hpp"
#include "platform/output_file.hpp"

namespace pc {

namespace fs = std::filesystem;

namespace {

// Why a file of this type is not taken; empty for a regular file.
std::string notRegular(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISLNK(mode)) return "a symbolic link, which is not followed";
    if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
    if (S_ISDIR(mode)) return "a folder, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
    if (S_ISSOCK(mode)) return "a socket, not a regular file";
    return "not a regular file";
}

std::string tooLarge(std::size_t limit_bytes) { return "larger than " + std::to_string(limit_bytes) + " bytes"; }

// Nothing there at all: the file is missing, which is no fault.
bool missing(int error) { return error == ENOENT || error == ENOTDIR; }

// What the open file `fd` holds, when it is a regular file of at most `limit_bytes`.
SmallFileRead readOpened(int fd, std::size_t limit_bytes) {
    SmallFileRead read;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        read.ignored = systemWords(errno);
        return read;
    }
    if (std::string why = notRegular(opened.st_mode); !why.empty()) {
        read.ignored = std::move(why);
        return read;
    }
    if (opened.st_size < 0 || static_cast<std::uintmax_t>(opened.st_size) > limit_bytes) {
        read.ignored = tooLarge(limit_bytes);
        return read;
    }
    // One byte past the limit tells a file that grew since from one that fits.
    std::string text(limit_bytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            read.ignored = systemWords(errno);
            return read;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > limit_bytes) {
        read.ignored = tooLarge(limit_bytes);
        return read;
    }
    text.resize(got);
    const auto since = std::chrono::seconds(opened.st_mtim.tv_sec) + std::chrono::nanoseconds(opened.st_mtim.tv_nsec);
    read.file = SmallFile{std::move(text), std::chrono::system_clock::time_point(
                                               std::chrono::duration_cast<std::chrono::system_clock::duration>(since))};
    return read;
}

}  // namespace

SmallFileRead readSmallFile(const fs::path& path, LinkAtPlace links, std::size_t limit_bytes) {
    SmallFileRead read;
    const bool follow = links == LinkAtPlace::followed;
    // Looked at before the open, so that nothing but a regular file is ever opened: opening a
    // FIFO would let a writer waiting at its other end go on.
    struct stat seen {};
    if ((follow ? ::stat(path.c_str(), &seen) : ::lstat(path.c_str(), &seen)) != 0) {
        if (!missing(errno)) read.ignored = systemWords(errno);
        return read;
    }
    if (std::string why = notRegular(seen.st_mode); !why.empty()) {
        read.ignored = std::move(why);
        return read;
    }
    // Whatever took the place since is found out once open: the open does not wait, and what
    // is open is looked at again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        if (errno == ELOOP && !follow)
            read.ignored = notRegular(S_IFLNK);
        else if (!missing(errno))
            read.ignored = systemWords(errno);
        return read;
    }
    read = readOpened(fd, limit_bytes);
    ::close(fd);
    return read;
}

std::string ignoredFileLine(const fs::path& path, const std::string& why) {
    return "ignoring " + shownArgument(path.string()) + ": " + why;
}

}  // namespace pc
