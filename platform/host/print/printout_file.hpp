#pragma once
// Where LPT1 prints when there is no printer to print on: one text file a run in the
// player's documents folder, made at the run's first job and added to a job at a time.
//
// The file is one of the host's own: made new, never over another file (a name that is taken,
// by a file or a link, gets a number), and added to only while it is a regular file at its
// place; whatever took its place since (a link, a FIFO) is left alone and the next job
// starts a new file beside it.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The folder for the printout now: the documents folder the desktop names
// (XDG_DOCUMENTS_DIR in user-dirs.dirs), else ~/Documents, else `lastFolder` (drive C's
// folder) when given and there, else the current folder. A user-dirs.dirs that is not taken
// is said in `ignored`, else it is made empty.
std::filesystem::path printoutFolder(const std::optional<std::filesystem::path>& lastFolder, std::string* ignored);

// The file's name for the program `program`, made at `when` (local time): "plumw10 printout
// 2027-01-03 18.30.05.txt", and with `number` above 1 "... 18.30.05 (2).txt".
std::string printoutName(const std::string& program, std::chrono::system_clock::time_point when, int number = 1);

class PrintoutFile {
public:
    // `program` starts the file's name; `lastFolder` as printoutFolder takes it; `ignored`
    // is told, once a run, the line for standard error that says a user-dirs.dirs was not
    // taken.
    PrintoutFile(std::string program, std::optional<std::filesystem::path> lastFolder,
                 std::function<void(const std::string& line)> ignored = {});

    // Adds `text` to the run's file whole or not at all, making the file first when there is
    // none yet. Returns 0, or the errno of the failure (the file then holds what it held).
    int add(std::string_view text);

    // The file that took the last job, or that the last failure was about; empty before the
    // first job.
    const std::filesystem::path& path() const { return path_; }

private:
    // Opens the run's file for adding: -1 when it is not (or no longer) a regular file at
    // its place, with errno 0, or on another failure with its errno.
    int openForAdding() const;
    // Makes a new file in the printout folder; -1 with errno on failure.
    int makeNew();

    std::string program_;
    std::optional<std::filesystem::path> lastFolder_;
    std::function<void(const std::string&)> ignored_;
    bool folderNoted_ = false;
    std::filesystem::path path_;
    bool made_ = false;  // path_ names the file this run made
};

}  // namespace pc
