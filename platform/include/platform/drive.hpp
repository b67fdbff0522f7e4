#pragma once
// Drive C: DOS paths on drive C mapped into one host folder, text files, and the console's
// own command processor for the one command the programs run.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pc {

class DosFile {
public:
    // Writes bytes as they are (the caller puts its own CR LF). Throws DeviceError.
    void write(std::string_view bytes);
    void writeLine(std::string_view text);  // text and CR LF
    void close();
    bool isOpen() const { return out_.is_open(); }

private:
    friend class Drive;
    DosFile(std::filesystem::path path, const bool* failing);
    std::ofstream out_;
    std::filesystem::path path_;
    const bool* failing_;
};

class Drive {
public:
    explicit Drive(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // The host path a DOS path names ("c:\temp\plumw.txt", "\temp", "temp\x.txt" relative to
    // the root). Existing names are found whatever their case; new names are lower case.
    // Throws DeviceError("Path not found") for another drive or a path that leaves the root.
    std::filesystem::path hostPath(std::string_view dosPath) const;

    // Creates or empties a text file. Throws DeviceError("Path not found") when its folder
    // does not exist, and the injected failures below.
    std::unique_ptr<DosFile> createText(std::string_view dosPath);
    // Makes a folder; false when it cannot be made (it exists, or its parent does not).
    bool makeDirectory(std::string_view dosPath);

    // Every file create and write fails with "Device I/O error" while set.
    void setFailing(bool failing) { failing_ = failing; }

    // Told of each file created, with the DOS path the program gave and the host path it is
    // at, so that the host can say where the program's files really are.
    using FileNotice = std::function<void(std::string_view dosPath, const std::filesystem::path& hostPath)>;
    void setFileNotice(FileNotice notice) { notice_ = std::move(notice); }

private:
    std::filesystem::path root_;
    FileNotice notice_;
    bool failing_ = false;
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
