#pragma once
// Drive C: DOS paths on drive C mapped into one host folder, text files, and the console's
// own command processor for the one command the programs run.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_file.hpp"

namespace pc {

class Drive;

// Why a file or folder of drive C could not be made, used or written, in the host's words:
// what failed ("cannot write drive C file"), the host path it failed at, and the reason.
struct DriveFailure {
    std::string what;
    std::filesystem::path path;
    std::string why;
    bool operator==(const DriveFailure&) const = default;
};

// A text file being made on drive C. What is written shows under its name only once the
// file is closed whole; until then, and after any failure, the file that was there stays.
class DosFile {
public:
    // Writes bytes as they are (the caller puts its own CR LF). Throws DeviceError.
    void write(std::string_view bytes);
    void writeLine(std::string_view text);  // text and CR LF
    // Completes the file and puts it in place; throws DeviceError when that fails. After a
    // failure it only lets the broken file go.
    void close();
    bool isOpen() const { return open_; }

private:
    friend class Drive;
    DosFile(OutputFile out, Drive& drive);
    [[noreturn]] void failed();
    OutputFile out_;
    Drive& drive_;
    bool open_ = true;
};

class Drive {
public:
    explicit Drive(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // The host path a DOS path names ("c:\temp\plumw.txt", "\temp", "temp\x.txt" relative to
    // the root). Existing names are found whatever their case; new names are lower case.
    // Throws DeviceError("Path not found") for another drive, a path that leaves the root, or
    // one through a link. The drive's folder itself may be a link; no link inside it is used.
    std::filesystem::path hostPath(std::string_view dosPath) const;

    // Creates a text file, or one that replaces the file of that name when it is closed.
    // Throws DeviceError("Path not found") when its folder does not exist or is reached
    // through a link, "Path/File access error" when the name is taken by anything but a
    // plain file of its own (a folder, a link, a second name of a file, a FIFO, a device),
    // "Disk full" and the injected failures below.
    std::unique_ptr<DosFile> createText(std::string_view dosPath);
    // Makes a folder; false when it cannot be made (it exists, or its parent does not).
    bool makeDirectory(std::string_view dosPath);

    // Every file create and write fails with "Device I/O error" while set.
    void setFailing(bool failing) { failing_ = failing; }
    // Looks paths up one step at a time, not following a link at any step, as on a system
    // whose kernel has no confined look-up (or refuses it); for tests.
    void forceStepwiseLookup(bool stepwise) { stepwise_ = stepwise; }

    // Why files or folders could not be made or written, each said once, for the host to
    // pass on (the program itself only takes its failure path). A folder that is not there
    // yet is no failure of a file: the program's answer to it is to make the folder, and a
    // folder that then cannot be made is one.
    const std::vector<DriveFailure>& failureNotes() const { return failureNotes_; }

    // Told of each file created, with the DOS path the program gave and the host path it is
    // at, so that the host can say where the program's files really are.
    using FileNotice = std::function<void(std::string_view dosPath, const std::filesystem::path& hostPath)>;
    void setFileNotice(FileNotice notice) { notice_ = std::move(notice); }

private:
    friend class DosFile;
    // The names of `dosPath` below the root as they are on the host. `linkAt`, when given,
    // is set to the host path of a link the path would go through.
    std::vector<std::string> partsOf(std::string_view dosPath, std::filesystem::path* linkAt = nullptr) const;
    // An O_PATH handle on the folder of `parts` (all but the last), reached without links.
    int openFolderOf(const std::vector<std::string>& parts) const;
    // Notes why the folder of `parts` could not be opened (errno `error`): the first step of
    // it that is a link or no folder, or the system's words.
    void noteFolderTrouble(const std::vector<std::string>& parts, int error, const std::filesystem::path& file);
    void note(const std::string& what, const std::filesystem::path& path, const std::string& why);

    std::filesystem::path root_;
    FileNotice notice_;
    bool failing_ = false;
    bool stepwise_ = false;
    std::vector<DriveFailure> failureNotes_;
};

class TextScreen;

// The console's small command processor. It knows "md"/"mkdir"; anything else gets
// "Bad command or file name". Messages appear on the text screen.
class CommandProcessor {
public:
    CommandProcessor(Drive& drive, TextScreen& screen) : drive_(drive), screen_(screen) {}
    // Runs one command line. Throws DeviceError("File not found") when the processor cannot
    // be started (an injected failure).
    void run(std::string_view commandLine);
    void setAvailable(bool available) { available_ = available; }

private:
    Drive& drive_;
    TextScreen& screen_;
    bool available_ = true;
};

}  // namespace pc
