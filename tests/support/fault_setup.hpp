#pragma once
// Real faults for tests: a disk that is full, a file size limit, a user whom permissions
// bind (root ignores them), and a print server that takes connections and never answers;
// and the machine's own text of the failure a device reports.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors.hpp"

namespace faults {

namespace fs = std::filesystem;

// A folder on a file system of its own that holds only `size_kb`: a tmpfs mounted for the
// test. whyNot() says why there is none here (mounting needs the administrator).
class SmallDisk {
public:
    explicit SmallDisk(int size_kb) {
        std::random_device seed;
        path_ = fs::temp_directory_path() / ("pcquiz-small-disk-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(path_);
        const std::string options = "size=" + std::to_string(size_kb) + "k,mode=0777";
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            whyNot_ = "cannot mount a small tmpfs here (" + std::string(std::strerror(errno)) + ")";
            std::error_code ec;
            fs::remove(path_, ec);
        }
    }
    ~SmallDisk() {
        if (whyNot_.empty()) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::string& whyNot() const { return whyNot_; }
    const fs::path& path() const { return path_; }
    // Fills the disk to its last byte.
    void fill() const {
        std::ofstream out(path_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
        std::ofstream small(path_ / "filler2", std::ios::binary);
        while (small.put('x')) small.flush();
    }

private:
    fs::path path_;
    std::string whyNot_;
};

// While it lives, no file of this process may grow past `limit_bytes` (what `ulimit -f`
// sets): a write beyond fails with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit_bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        savedSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = limit_bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, savedSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t savedSignal_ = SIG_DFL;
};

// The user tests run a program as so that permissions hold, or why there is none.
inline std::string whyNoUnprivilegedUser() {
    if (::geteuid() != 0) return "";  // already bound by permissions
    if (::access("/usr/bin/setpriv", X_OK) != 0) return "no setpriv to run a program as nobody";
    return "";
}

// Why `binary` cannot be run as that user here, or "" when it can: a build folder the user
// cannot reach, or a sanitizer's file it cannot read, leaves the cases as that user out.
inline std::string whyNoUnprivilegedRun(const std::string& binary) {
    std::string why = whyNoUnprivilegedUser();
    if (!why.empty() || ::geteuid() != 0) return why;
    const std::string probe =
        "setpriv --reuid=65534 --regid=65534 --clear-groups '" + binary + "' --version >/dev/null 2>&1";
    if (std::system(probe.c_str()) != 0) why = binary + " cannot be run as nobody from this build folder";
    return why;
}

// A shell script at `path` that runs `binary` with its arguments under `prefix` shell lines
// (a `ulimit`, say), as nobody when the tests run as root.
inline fs::path wrapperScript(const fs::path& path, const std::string& binary, const std::string& prefix,
                              bool asNobody) {
    std::ofstream(path) << "#!/bin/sh\n"
                        << prefix << "\n"
                        << "exec "
                        << (asNobody && ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "")
                        << "'" << binary << "' \"$@\"\n";
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    return path;
}

// A print server that takes every connection and never says a word: a listening socket
// nobody reads from.
class SilentPrintServer {
public:
    SilentPrintServer() {
        std::random_device seed;
        path_ = (fs::temp_directory_path() / ("pcquiz-silent-" + std::to_string(seed()) + ".sock")).string();
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path_.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long: " + path_);
        std::copy(path_.begin(), path_.end(), address.sun_path);
        // A server that is not there would make every "never answers" test pass for the wrong
        // reason.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd_, 64) != 0)  // connections wait in the queue, taken but never answered
            throw std::runtime_error("cannot listen on " + path_);
    }
    ~SilentPrintServer() {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    SilentPrintServer(const SilentPrintServer&) = delete;
    SilentPrintServer& operator=(const SilentPrintServer&) = delete;
    const std::string& socketPath() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
};

// Every name in `folder` (none of its subfolders), for finding temporaries left behind.
inline std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The machine's text of the device failure `action` ends in ("Device timeout", "Path not
// found"), or "no failure".
inline std::string machineText(const std::function<void()>& action) {
    try {
        action();
    } catch (const pc::DeviceError& error) {
        return error.what();
    }
    return "no failure";
}

}  // namespace faults
