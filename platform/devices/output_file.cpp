#include "platform/output_file.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

namespace pc {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t bufferLimit_bytes = 64 * 1024;

// Temporaries that have a name and wait to be renamed, for an end signal to remove. A slot
// is free at -1 and being filled at -2; a handler only reads slots that hold a folder.
struct PendingSlot {
    std::atomic<int> folderFd{-1};
    char name[NAME_MAX + 1] = {};
};
PendingSlot pendingSlots[16];

PendingSlot* rememberPending(int folderFd, const std::string& name) {
    for (PendingSlot& slot : pendingSlots) {
        int expected = -1;
        if (!slot.folderFd.compare_exchange_strong(expected, -2)) continue;
        std::memcpy(slot.name, name.c_str(), name.size() + 1);
        slot.folderFd.store(folderFd);
        return &slot;
    }
    return nullptr;  // more at once than the table holds: that one only loses its clean-up
}

void forgetPending(const std::string& name) {
    for (PendingSlot& slot : pendingSlots)
        if (slot.folderFd.load() >= 0 && name == slot.name) slot.folderFd.store(-1);
}

// A name beside `name` that no one else uses; short enough for any name's folder.
std::string temporaryNameFor(const std::string& name) {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    std::string temporary = ".";
    temporary.append(name, 0, 200);
    for (const unsigned long part : {static_cast<unsigned long>(getpid()), static_cast<unsigned long>(counter++),
                                     static_cast<unsigned long>(random() % 100000)}) {
        temporary += '.';
        temporary += std::to_string(part);
    }
    temporary += ".tmp";
    return temporary;
}

std::atomic<bool> namedTemporariesOnly{false};

bool unnamedFilesLinkable() {
    if (namedTemporariesOnly.load()) return false;
    // An unnamed file gets its name through its /proc entry; without /proc only the system's
    // administrator can name one, so a temporary name is used from the start instead.
    static const bool linkable = access("/proc/self/fd", X_OK) == 0 || geteuid() == 0;
    return linkable;
}

// Holds back the end signals while a finished file gets its name and takes its place, so that
// an end at that moment comes just after, with the file in place and no temporary left.
class EndSignalsHeld {
public:
    EndSignalsHeld() {
        sigset_t ends;
        sigemptyset(&ends);
        for (const int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaddset(&ends, s);
        pthread_sigmask(SIG_BLOCK, &ends, &saved_);
    }
    ~EndSignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    EndSignalsHeld(const EndSignalsHeld&) = delete;
    EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

private:
    sigset_t saved_;
};

}  // namespace

void removeUnfinishedFiles() noexcept {
    for (PendingSlot& slot : pendingSlots) {
        const int folder = slot.folderFd.load();
        if (folder >= 0) unlinkat(folder, slot.name, 0);
    }
}

void OutputFile::useNamedTemporaries(bool named) { namedTemporariesOnly.store(named); }

std::string systemWords(int error) { return std::system_category().message(error); }

OutputFile::OutputFile(const fs::path& path) : shownPath_(path) {
    const std::string& text = path.native();
    if (text.rfind("/dev/", 0) == 0 || text.rfind("/proc/", 0) == 0) {
        // A name of the system's for something already open (/dev/stdout, /dev/fd/3): what
        // it stands for is written where it is, even when that is a file.
        fd_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) {
            fail(errno);
            return;
        }
        struct stat opened {};
        if (::fstat(fd_, &opened) != 0) {
            fail(errno);
            return;
        }
        if (S_ISREG(opened.st_mode)) {
            seekable_ = true;
            if (::ftruncate(fd_, 0) != 0) fail(errno);
        }
        return;
    }
    fs::path place = path;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // Through a link to a file, the file is replaced and the link kept.
        std::error_code ec;
        fs::path real = fs::canonical(path, ec);
        if (!ec) place = real;
    }
    if (place.filename().empty()) {
        fail(EISDIR);
        return;
    }
    const fs::path folder = place.has_parent_path() ? place.parent_path() : fs::path(".");
    const int folderFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        fail(errno);
        return;
    }
    openPlace(folderFd, place.filename().string(), true);
    ::close(folderFd);
}

OutputFile::OutputFile(int folderFd, const std::string& name, fs::path shownPath) : shownPath_(std::move(shownPath)) {
    openPlace(folderFd, name, false);
}

void OutputFile::openPlace(int folderFd, const std::string& name, bool followLinks) {
    name_ = name;
    struct stat st {};
    const bool exists = ::fstatat(folderFd, name.c_str(), &st, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) {
        fail(errno);
        return;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        fail(EISDIR);
        return;
    }
    if (exists && !followLinks && !S_ISREG(st.st_mode)) {
        fail(EPERM);
        return;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe: written where it is. Not waiting here keeps a FIFO without a
        // reader, or a device that is not ready, from holding the program at its open.
        fd_ = ::openat(folderFd, name.c_str(),
                       O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
        if (fd_ < 0) {
            fail(errno);
            return;
        }
        struct stat opened {};
        if (::fstat(fd_, &opened) != 0 || S_ISREG(opened.st_mode) || S_ISDIR(opened.st_mode)) {
            fail(EBUSY);  // replaced by a file meanwhile: not ours to cut
            return;
        }
        return;
    }

    replacing_ = true;
    seekable_ = true;
    folderFd_ = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (folderFd_ < 0) {
        fail(errno);
        return;
    }
    const mode_t mode = exists ? (st.st_mode & 07777) : 0666;
    if (unnamedFilesLinkable()) {
        fd_ = ::openat(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            unnamed_ = true;
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            fail(errno);
            return;
        }
    }
    for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
        temporaryName_ = temporaryNameFor(name);
        rememberPending(folderFd_, temporaryName_);
        fd_ = ::openat(folderFd_, temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            const int why = errno;
            forgetPending(temporaryName_);
            temporaryName_.clear();
            if (why != EEXIST) {
                fail(why);
                return;
            }
        }
    }
    if (fd_ < 0) {
        fail(EEXIST);
        return;
    }
    // A file that is replaced keeps the permissions it was given.
    if (exists) ::fchmod(fd_, mode);
}

OutputFile::~OutputFile() { abandon(); }

OutputFile::OutputFile(OutputFile&& other) noexcept { *this = std::move(other); }

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this == &other) return *this;
    abandon();
    fd_ = std::exchange(other.fd_, -1);
    folderFd_ = std::exchange(other.folderFd_, -1);
    name_ = std::move(other.name_);
    temporaryName_ = std::exchange(other.temporaryName_, {});
    unnamed_ = other.unnamed_;
    replacing_ = other.replacing_;
    seekable_ = other.seekable_;
    published_ = other.published_;
    error_ = other.error_;
    size_ = other.size_;
    buffer_ = std::move(other.buffer_);
    shownPath_ = std::move(other.shownPath_);
    return *this;
}

std::string OutputFile::why() const { return error_ ? systemWords(error_) : std::string(); }

bool OutputFile::fail(int error) {
    if (!error_) error_ = error ? error : EIO;
    release();
    return false;
}

bool OutputFile::write(std::string_view bytes) {
    if (!ok()) return false;
    buffer_.append(bytes);
    size_ += bytes.size();
    if (buffer_.size() >= bufferLimit_bytes) return flush();
    return true;
}

int OutputFile::writeOut(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            // A pipe or device that is full: wait for room, but not for ever.
            pollfd room{fd_, POLLOUT, 0};
            int ready;
            do ready = ::poll(&room, 1, stall_ms);
            while (ready < 0 && errno == EINTR);
            if (ready == 0) return ETIMEDOUT;
            if (ready < 0) return errno;
            continue;
        }
        return n == 0 ? EIO : errno;
    }
    return 0;
}

bool OutputFile::flush() {
    if (!ok()) return false;
    const std::string pending = std::move(buffer_);
    buffer_.clear();
    if (const int error = writeOut(pending)) return fail(error);
    return true;
}

int OutputFile::addWhole(std::string_view bytes) {
    if (!flush()) return error_;
    if (!published_ || !seekable_) return EINVAL;
    const std::uint64_t before = size_;
    const int error = writeOut(bytes);
    if (error == 0) {
        size_ += bytes.size();
        return 0;
    }
    // A broken-off addition is taken out again: the file holds what it held before.
    int cut;
    do cut = ::ftruncate(fd_, static_cast<off_t>(before));
    while (cut != 0 && errno == EINTR);
    // The next addition goes where this one began, with no gap before it.
    if (cut != 0 || ::lseek(fd_, static_cast<off_t>(before), SEEK_SET) < 0) fail(errno);
    return error;
}

bool OutputFile::writeAt(std::uint64_t offset, std::string_view bytes) {
    if (!flush()) return false;
    if (!seekable_) return fail(ESPIPE);
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n == 0 ? EIO : errno);
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool OutputFile::linkInPlace() {
    if (unnamed_) {
        for (int attempt = 0; attempt < 100 && temporaryName_.empty(); ++attempt) {
            temporaryName_ = temporaryNameFor(name_);
            rememberPending(folderFd_, temporaryName_);
            const std::string self = "/proc/self/fd/" + std::to_string(fd_);
            int linked = ::linkat(AT_FDCWD, self.c_str(), folderFd_, temporaryName_.c_str(), AT_SYMLINK_FOLLOW);
            if (linked != 0 && errno == ENOENT)
                linked = ::linkat(fd_, "", folderFd_, temporaryName_.c_str(), AT_EMPTY_PATH);
            if (linked != 0) {
                const int why = errno;
                forgetPending(temporaryName_);
                temporaryName_.clear();
                if (why != EEXIST) return fail(why);
            }
        }
        if (temporaryName_.empty()) return fail(EEXIST);
        unnamed_ = false;
    }
    return true;
}

bool OutputFile::publish() {
    if (!flush()) return false;
    if (!replacing_ || published_) return true;
    const EndSignalsHeld held;
    if (!linkInPlace()) return false;
    if (::renameat(folderFd_, temporaryName_.c_str(), folderFd_, name_.c_str()) != 0) return fail(errno);
    forgetPending(temporaryName_);
    temporaryName_.clear();
    published_ = true;
    ::close(folderFd_);
    folderFd_ = -1;
    return true;
}

bool OutputFile::commit() {
    if (!flush()) return false;
    if (replacing_ && !published_) {
        const EndSignalsHeld held;
        if (!linkInPlace()) return false;
        // The close is where a file system that takes its blocks late says it has none.
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0) return fail(errno);
        if (::renameat(folderFd_, temporaryName_.c_str(), folderFd_, name_.c_str()) != 0) return fail(errno);
        forgetPending(temporaryName_);
        temporaryName_.clear();
        published_ = true;
        release();
        return true;
    }
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0) return fail(errno);
    release();
    return ok();
}

void OutputFile::abandon() { release(); }

void OutputFile::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporaryName_.empty() && folderFd_ >= 0) {
        ::unlinkat(folderFd_, temporaryName_.c_str(), 0);
        forgetPending(temporaryName_);
    }
    temporaryName_.clear();
    unnamed_ = false;
    if (folderFd_ >= 0) ::close(folderFd_);
    folderFd_ = -1;
    buffer_.clear();
}

}  // namespace pc
