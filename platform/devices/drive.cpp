#include "platform/drive.hpp"

#include <fcntl.h>
#if __has_include(<linux/openat2.h>)  // Linux; elsewhere the confined open falls back
#include <linux/openat2.h>
#endif
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <vector>

#include "platform/errors.hpp"

namespace pc {

namespace fs = std::filesystem;

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::vector<std::string> splitDosPath(std::string_view path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// The machine's texts for what the host's file system says.
std::string machineTextOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
        case EXDEV:
        case ENAMETOOLONG: return "Path not found";
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return "Disk full";
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EBUSY: return "Path/File access error";
        default: return "Device I/O error";
    }
}

const char* const cannotWrite = "cannot write drive C file";
const char* const cannotUseFolder = "cannot use drive C folder";
const char* const aLink = "it is a link, which drive C never follows";

class FdCloser {
public:
    explicit FdCloser(int fd) : fd_(fd) {}
    ~FdCloser() {
        if (fd_ >= 0) ::close(fd_);
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// openat2 confined to `folderFd`, no link followed; -1 with errno ENOSYS or EPERM where the
// kernel has none or a filter refuses it.
int openConfined(int folderFd, const std::string& relative, int flags) {
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    return static_cast<int>(::syscall(SYS_openat2, folderFd, relative.c_str(), &how, sizeof how));
#else
    (void)folderFd, (void)relative, (void)flags;
    errno = ENOSYS;
    return -1;
#endif
}

}  // namespace

DosFile::DosFile(OutputFile out, Drive& drive) : out_(std::move(out)), drive_(drive) {}

void DosFile::failed() {
    drive_.note(cannotWrite, out_.path(), out_.why());
    const std::string text = machineTextOf(out_.error());
    out_.abandon();
    open_ = false;
    throw DeviceError(text);
}

void DosFile::write(std::string_view bytes) {
    if (!open_) throw DeviceError("Device I/O error");
    if (drive_.failing_) {
        out_.abandon();
        open_ = false;
        throw DeviceError("Device I/O error");
    }
    if (!out_.write(bytes)) failed();
}

void DosFile::writeLine(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    write(line);
}

void DosFile::close() {
    if (!open_) return;
    if (!out_.commit()) failed();
    open_ = false;
}

Drive::Drive(fs::path root) : root_(std::move(root)) {}

std::vector<std::string> Drive::partsOf(std::string_view dosPath, fs::path* linkAt) const {
    std::string_view rest = dosPath;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    if (rest.size() >= 2 && rest[1] == ':') {
        if (std::tolower(static_cast<unsigned char>(rest[0])) != 'c') throw DeviceError("Path not found");
        rest.remove_prefix(2);
    }
    std::vector<std::string> parts;
    fs::path path = root_;
    bool throughLink = false;
    for (const std::string& part : splitDosPath(rest)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) throw DeviceError("Path not found");
            parts.pop_back();
            path = path.parent_path();
            throughLink = false;  // every name before the last was no link
            continue;
        }
        if (part.find_first_of(":*?<>|\"") != std::string::npos) throw DeviceError("Path not found");
        // A link inside the drive's folder is never gone through, wherever it leads; one
        // that has the file's own name is refused where the file is made.
        if (throughLink) {
            if (linkAt) *linkAt = path;
            throw DeviceError("Path not found");
        }
        // Existing names are found whatever their case, as DOS does; new ones are lower case.
        std::string name = lowerCase(part);
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            for (const auto& entry : fs::directory_iterator(path, ec)) {
                if (lowerCase(entry.path().filename().string()) == name) {
                    name = entry.path().filename().string();
                    break;
                }
            }
        }
        path /= name;
        throughLink = fs::is_symlink(fs::symlink_status(path, ec));
        parts.push_back(name);
    }
    return parts;
}

fs::path Drive::hostPath(std::string_view dosPath) const {
    fs::path path = root_;
    for (const std::string& part : partsOf(dosPath)) path /= part;
    return path;
}

int Drive::openFolderOf(const std::vector<std::string>& parts) const {
    // The drive's folder is where the user put it, link or not; below it no link is followed.
    FdCloser root(::open(root_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) return -1;
    const std::size_t folders = parts.empty() ? 0 : parts.size() - 1;
    if (folders == 0) return ::fcntl(root.get(), F_DUPFD_CLOEXEC, 0);
    if (!stepwise_) {
        std::string relative;
        for (std::size_t i = 0; i < folders; ++i) relative += (i ? "/" : "") + parts[i];
        const int fd = openConfined(root.get(), relative, O_PATH | O_DIRECTORY);
        if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return fd;
    }
    // One name at a time, none of them a link: the parts hold no "..", so this stays inside.
    int fd = ::fcntl(root.get(), F_DUPFD_CLOEXEC, 0);
    for (std::size_t i = 0; i < folders && fd >= 0; ++i) {
        const int next = ::openat(fd, parts[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int why = errno;
        ::close(fd);
        fd = next;
        errno = why;
    }
    return fd;
}

void Drive::note(const std::string& what, const fs::path& path, const std::string& why) {
    const DriveFailure failure{what, path, why};
    for (const DriveFailure& known : failureNotes_)
        if (known == failure) return;
    if (failureNotes_.size() < 20) failureNotes_.push_back(failure);
}

void Drive::noteFolderTrouble(const std::vector<std::string>& parts, int error, const fs::path& file) {
    fs::path step = root_;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        step /= parts[i];
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(step, ec);
        if (fs::is_symlink(status)) return note(cannotUseFolder, step, aLink);
        if (ec || !fs::exists(status)) break;
        if (!fs::is_directory(status)) return note(cannotUseFolder, step, "it is not a folder");
    }
    note(cannotWrite, file, systemWords(error));
}

std::unique_ptr<DosFile> Drive::createText(std::string_view dosPath) {
    if (failing_) throw DeviceError("Device I/O error");
    std::vector<std::string> parts;
    fs::path linkAt;
    try {
        parts = partsOf(dosPath, &linkAt);
    } catch (const DeviceError&) {
        if (!linkAt.empty()) note(cannotUseFolder, linkAt, aLink);
        throw;
    }
    if (parts.empty()) throw DeviceError("Path/File access error");
    const fs::path shown = hostPath(dosPath);
    FdCloser folder(openFolderOf(parts));
    if (folder.get() < 0) {
        // A folder not made yet is the program's to make; anything else in the way is told.
        if (errno != ENOENT) noteFolderTrouble(parts, errno, shown);
        throw DeviceError("Path not found");
    }
    const std::string& name = parts.back();

    // What has the name now, seen as it is: a link, a file with a second name elsewhere, or
    // a FIFO would take the listing out of the drive or hold it up, so none is written.
    FdCloser entry(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (entry.get() >= 0) {
        struct stat st {};
        if (::fstat(entry.get(), &st) != 0) throw DeviceError(machineTextOf(errno));
        if (!S_ISREG(st.st_mode) || st.st_nlink != 1) {
            note(cannotWrite, shown,
                 S_ISDIR(st.st_mode)   ? "a folder has that name"
                 : S_ISLNK(st.st_mode) ? "it is a link, which drive C never follows"
                 : S_ISREG(st.st_mode) ? "the file has other names, which drive C never writes through"
                                       : "it is not a plain file");
            throw DeviceError("Path/File access error");
        }
    } else if (errno != ENOENT) {
        note(cannotWrite, shown, systemWords(errno));
        throw DeviceError(machineTextOf(errno));
    }
    OutputFile out(folder.get(), name, shown);
    if (!out.ok()) {
        note(cannotWrite, shown, out.why());
        throw DeviceError(machineTextOf(out.error()));
    }
    auto file = std::unique_ptr<DosFile>(new DosFile(std::move(out), *this));
    if (notice_) notice_(dosPath, shown);
    return file;
}

bool Drive::makeDirectory(std::string_view dosPath) {
    std::vector<std::string> parts;
    try {
        parts = partsOf(dosPath);
    } catch (const DeviceError&) {
        return false;
    }
    if (parts.empty()) return false;
    const fs::path shown = hostPath(dosPath);
    FdCloser folder(openFolderOf(parts));
    if (folder.get() >= 0 && ::mkdirat(folder.get(), parts.back().c_str(), 0777) == 0) return true;
    // A name already taken is no news: a folder is what was asked for, and anything else
    // there is told when a file is made in it.
    if (errno != EEXIST) note("cannot make drive C folder", shown, systemWords(errno));
    return false;
}

}  // namespace pc
