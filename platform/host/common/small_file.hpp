#pragma once
// The files the hosts read for themselves: the state the window keeps for the next run (its
// place, the renderer's verdict) and settings of the desktop's (user-dirs.dirs). Such a file
// is a small regular file or it is not taken: whatever else sits at its place (a FIFO that
// would hold the program at its open, a link to a device that never ends, a file too large
// to be one of these) counts as missing, so that the program starts as it would without it.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace pc {

// The most a host reads of such a file: far more than any of them holds.
constexpr std::size_t smallFileLimit_bytes = 16 * 1024;

// A link at the file's place: ignored (the host's own files, which it never makes as links)
// or followed to what it names, which must then be a small regular file itself (a desktop
// setting the user may keep elsewhere and link to).
enum class LinkAtPlace { ignored, followed };

struct SmallFile {
    std::string text;
    std::chrono::system_clock::time_point written;  // when it was last written
};

struct SmallFileRead {
    std::optional<SmallFile> file;  // none when nothing is there or what is there is not taken
    std::string ignored;            // why what is there was not taken; empty when it was, or nothing is there
};

// The file at `path`, opened without waiting (a FIFO never holds the open), checked to be a
// regular file once open, and read to at most `limit_bytes`.
SmallFileRead readSmallFile(const std::filesystem::path& path, LinkAtPlace links = LinkAtPlace::ignored,
                            std::size_t limit_bytes = smallFileLimit_bytes);

// The line for standard error (without the program's name) that says `path` was not taken,
// and why: "ignoring PATH: WHY".
std::string ignoredFileLine(const std::filesystem::path& path, const std::string& why);

}  // namespace pc
