#pragma once
// A printer that captures every byte to a file, a FIFO or a device.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/errors.hpp"
#include "platform/output_file.hpp"
#include "platform/printer.hpp"

namespace pc {

// A capture file that cannot be started: to the program a printer that is not there
// ("Device timeout"), and `why()`, the system's words, for the user.
class CaptureFileError : public DeviceError {
public:
    explicit CaptureFileError(std::string why) : DeviceError("Device timeout"), why_(std::move(why)) {}
    const std::string& why() const { return why_; }

private:
    std::string why_;
};

class FilePrinter : public PrinterSink {
public:
    // A regular file (or a new name) is started empty and from then on holds every job that
    // ended, each whole: a job's bytes are added when it ends or is broken off, and a job that
    // cannot be added whole is taken out again. A FIFO or a device gets the bytes as they are
    // sent, opened anew for a job while it cannot be opened (a FIFO without a reader), never
    // waiting on it. Throws CaptureFileError when a file cannot be started. `report` is told
    // "PATH: WHY" (the path as shownArgument shows it) for every failure to write, that one
    // included.
    explicit FilePrinter(const std::filesystem::path& path, std::function<void(const std::string&)> report = {});
    // The same into a file the caller opened as a file (not a FIFO or a device), which this
    // printer starts empty.
    explicit FilePrinter(OutputFile file, std::function<void(const std::string&)> report = {});
    ~FilePrinter() override;

    // Throws DeviceError("Device timeout") when a FIFO or device cannot be opened or stops
    // taking bytes, "Device I/O error" when it fails.
    void write(std::string_view bytes) override;
    // Throws DeviceError("Device I/O error") when the job cannot be added to the file.
    void endJob() override;
    void cancelJob() override;

    // Why the last failed write or job failed, in the system's words.
    const std::string& lastTrouble() const { return trouble_; }

private:
    // Puts the empty capture in place.
    void start();
    bool addJob();
    [[noreturn]] void failed(const char* machineText);
    void tell(const std::string& why);

    std::filesystem::path path_;
    bool inPlace_ = false;  // a FIFO or device
    OutputFile out_;
    std::string job_;  // a file's job not yet ended
    std::function<void(const std::string&)> report_;
    std::string trouble_;
};

}  // namespace pc
