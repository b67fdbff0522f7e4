#include "private/script_source.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace pc::script {

namespace {

// Far beyond any script a person or a soak writes (10^6 events are 12 MB); an endless source
// such as /dev/zero stops here instead of filling the memory.
constexpr std::size_t maxScriptBytes = std::size_t{256} << 20;

// Reads `fd` to its end; a read error is the reason, never a short script.
std::optional<std::string> readAll(int fd, std::string& why) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        why = "is a folder";
        return std::nullopt;
    }
    std::string text;
    // A file's text is read into room of its own size: grown as it comes, the string would
    // hold up to twice the script for a moment.
    if (S_ISREG(info.st_mode) && info.st_size > 0)
        text.reserve(std::min(static_cast<std::size_t>(info.st_size), maxScriptBytes + 1));
    // On the heap: a run may be given a small stack.
    std::vector<char> buffer(65536);
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got > 0) {
            text.append(buffer.data(), static_cast<std::size_t>(got));
            if (text.size() > maxScriptBytes) {
                why = "longer than 256 MiB";
                return std::nullopt;
            }
        } else if (got == 0) {
            return text;
        } else if (errno != EINTR) {
            why = std::strerror(errno);
            return std::nullopt;
        }
    }
}

}  // namespace

std::optional<std::string> readSource(const std::string& source, std::string& why) {
    if (source == "-") {
        if (fcntl(STDIN_FILENO, F_GETFD) == -1) {
            why = "standard input is closed";
            return std::nullopt;
        }
        return readAll(STDIN_FILENO, why);
    }
    const int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    auto text = readAll(fd, why);
    close(fd);
    return text;
}

}  // namespace pc::script
