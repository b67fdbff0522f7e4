#pragma once
// A file the console or a host writes (the listing on drive C, screenshots, a scripted run's
// outputs, a sound recording, a printer capture), made so that a failure never leaves a cut
// file in place of a good one.
//
// A regular file, or a name not yet taken, is written as an unnamed file of its folder (or,
// where the folder's file system has none, under a temporary name beside it) and takes its
// place only when published: a failure, or an end before that, leaves the earlier file as it
// was and no temporary behind. Anything else (a terminal, a pipe, a FIFO, a device such as
// /dev/stdout or a printer port) is written in place: opened without waiting for a reader,
// never renamed over, and a write it does not take within the stall limit fails.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pc {

class OutputFile {
public:
    // How long a pipe or device may refuse to take more bytes before a write fails.
    static constexpr int stall_ms = 10000;

    // Temporaries get names from the start, as on a file system without unnamed files; for tests.
    static void useNamedTemporaries(bool named);

    OutputFile() = default;
    // Opens the place `path` names (links followed: it is the user's own path). Check ok().
    explicit OutputFile(const std::filesystem::path& path);
    // Opens entry `name` of the open folder `folderFd`, which is used as it is and not kept.
    // Only a plain file or a name not yet taken is written: anything else there (a link, a
    // FIFO, a device, put there since the caller looked) fails with EPERM. `shownPath`
    // names it in messages.
    OutputFile(int folderFd, const std::string& name, std::filesystem::path shownPath);
    // Drops what was not published.
    ~OutputFile();
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // No failure so far. After a failure every call does nothing and returns false.
    bool ok() const { return error_ == 0; }
    // The first failure: its errno, and the system's words for it ("No space left on device").
    int error() const { return error_; }
    std::string why() const;
    const std::filesystem::path& path() const { return shownPath_; }
    // Written beside its place and renamed (a regular file), rather than in place.
    bool replacing() const { return replacing_; }
    // Bytes can be written again at an earlier offset (a regular file).
    bool seekable() const { return seekable_; }
    // Bytes taken so far (written or buffered).
    std::uint64_t size() const { return size_; }

    bool write(std::string_view bytes);
    // Overwrites bytes already written, at `offset` from the start; only when seekable().
    bool writeAt(std::uint64_t offset, std::string_view bytes);
    // Hands what is buffered to the system.
    bool flush();
    // Makes the file as written so far show at its place and keeps it open; later writes go
    // to the published file. In place, the same as flush().
    bool publish();
    // Adds `bytes` to a published regular file whole or not at all: on a failure the file is
    // cut back to what it held and stays open for later additions. Returns the failure's
    // errno, 0 when added.
    int addWhole(std::string_view bytes);
    // publish() and close. False (with why()) when any write, the publishing or the close failed.
    bool commit();
    // Closes without publishing what was not published yet.
    void abandon();

private:
    void openPlace(int folderFd, const std::string& name, bool followLinks);
    bool fail(int error);
    int writeOut(std::string_view bytes);
    bool linkInPlace();
    void release();

    int fd_ = -1;
    int folderFd_ = -1;  // our own handle on the folder, while a temporary waits to be renamed
    std::string name_;
    std::string temporaryName_;  // the temporary's name, when it has one
    bool unnamed_ = false;       // an unnamed file not yet given a name
    bool replacing_ = false;
    bool seekable_ = false;
    bool published_ = false;
    int error_ = 0;
    std::uint64_t size_ = 0;
    std::string buffer_;
    std::filesystem::path shownPath_;
};

// For an end signal's handler (async-signal-safe): removes the temporaries that still wait
// to be renamed, so that an end at any moment leaves none behind.
void removeUnfinishedFiles() noexcept;

// The system's words for a failure's errno, as messages show it.
std::string systemWords(int error);

}  // namespace pc
