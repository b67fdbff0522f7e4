#include "printout_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "common/desktop_folders.hpp"

namespace pc {

namespace fs = std::filesystem;

namespace {

// More runs in one second than this, all in one folder, is no longer a name to look for.
constexpr int mostNumbers = 1000;

// Writes all of `text` to `fd`, which adds at its end; on a failure what was written of it is
// cut off again, so the file holds every job whole. 0 or the errno.
int addWhole(int fd, std::string_view text) {
    struct stat before {};
    if (::fstat(fd, &before) != 0) return errno;
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n > 0) {
            rest.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        const int error = n == 0 ? EIO : errno;
        int cut;
        do cut = ::ftruncate(fd, before.st_size);
        while (cut != 0 && errno == EINTR);
        return error;
    }
    return 0;
}

}  // namespace

fs::path printoutFolder(const std::optional<fs::path>& lastFolder, std::string* ignored) {
    if (auto documents = desktopFolder("XDG_DOCUMENTS_DIR", "Documents", ignored)) return *documents;
    std::error_code ec;
    if (lastFolder && fs::is_directory(*lastFolder, ec)) return *lastFolder;
    fs::path current = fs::current_path(ec);
    return ec ? fs::path(".") : current;
}

std::string printoutName(const std::string& program, std::chrono::system_clock::time_point when, int number) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    std::string name = program + " printout " + stamp;
    if (number > 1) name += " (" + std::to_string(number) + ")";
    return name + ".txt";
}

PrintoutFile::PrintoutFile(std::string program, std::optional<fs::path> lastFolder,
                           std::function<void(const std::string&)> ignored)
    : program_(std::move(program)), lastFolder_(std::move(lastFolder)), ignored_(std::move(ignored)) {}

int PrintoutFile::openForAdding() const {
    // Not waiting at the open: a FIFO put at the place never holds the program.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Gone, or a link or a FIFO without a reader in its place.
        if (errno == ENOENT || errno == ELOOP || errno == ENXIO) errno = 0;
        return -1;
    }
    struct stat opened {};
    const int why = ::fstat(fd, &opened) != 0 ? errno : 0;
    if (why == 0 && S_ISREG(opened.st_mode)) return fd;
    ::close(fd);
    errno = why;  // 0 for something other than a regular file (a FIFO with a reader)
    return -1;
}

int PrintoutFile::makeNew() {
    std::string ignoredLine;
    const fs::path folder = printoutFolder(lastFolder_, &ignoredLine);
    if (!folderNoted_ && !ignoredLine.empty() && ignored_) ignored_(ignoredLine);
    folderNoted_ = true;
    const auto now = std::chrono::system_clock::now();
    // The folder is the user's own (a link to it is followed); the file in it is not.
    const int folderFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        const int why = errno;
        path_ = folder / printoutName(program_, now);
        errno = why;
        return -1;
    }
    int fd = -1;
    for (int number = 1; fd < 0 && number <= mostNumbers; ++number) {
        const std::string name = printoutName(program_, now, number);
        path_ = folder / name;
        fd = ::openat(folderFd, name.c_str(),
                      O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    const int why = errno;
    ::close(folderFd);
    made_ = fd >= 0;
    errno = why;
    return fd;
}

int PrintoutFile::add(std::string_view text) {
    int fd = made_ ? openForAdding() : -1;
    if (fd < 0 && made_ && errno != 0) return errno;
    const bool fresh = fd < 0;
    if (fresh) fd = makeNew();
    if (fd < 0) return errno ? errno : EIO;
    const int error = addWhole(fd, text);
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    // A new file that could not take its first job is not left behind empty.
    if (error != 0 && fresh) {
        ::unlink(path_.c_str());
        made_ = false;
    }
    if (error != 0) return error;
    return closed ? 0 : closeError;
}

}  // namespace pc
