#include "file_printer.hpp"

#include <sys/stat.h>

#include <cerrno>

#include "shown_argument.hpp"

namespace pc {

namespace {

// Nothing answers on LPT1, or it stopped taking bytes: the machine's text for a printer
// that is off or not there.
const char* const noPrinter = "Device timeout";
const char* const writeFailed = "Device I/O error";

}  // namespace

FilePrinter::FilePrinter(const std::filesystem::path& path, std::function<void(const std::string&)> report)
    : path_(path), report_(std::move(report)) {
    struct stat st {};
    inPlace_ = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
    if (inPlace_) return;  // opened when a job first prints
    out_ = OutputFile(path);
    start();
}

FilePrinter::FilePrinter(OutputFile file, std::function<void(const std::string&)> report)
    : path_(file.path()), out_(std::move(file)), report_(std::move(report)) {
    start();
}

void FilePrinter::start() {
    if (!out_.publish()) {
        tell(out_.why());
        throw CaptureFileError(out_.why());
    }
}

FilePrinter::~FilePrinter() {
    // A job the program never ended is kept as it was sent, as the paper of a printer would.
    if (!inPlace_ && !job_.empty()) addJob();
    out_.commit();
}

void FilePrinter::tell(const std::string& why) {
    trouble_ = why;
    if (report_) report_(shownArgument(path_.string()) + ": " + why);
}

void FilePrinter::failed(const char* machineText) {
    tell(out_.why());
    if (inPlace_) out_ = OutputFile();  // opened afresh by the next job
    throw DeviceError(machineText);
}

void FilePrinter::write(std::string_view bytes) {
    if (!inPlace_) {
        job_.append(bytes);
        return;
    }
    if (!out_.ok() || out_.path().empty()) {
        out_ = OutputFile(path_);
        if (!out_.ok()) failed(out_.error() == ENXIO || out_.error() == EAGAIN ? noPrinter : writeFailed);
    }
    if (!out_.write(bytes) || !out_.flush()) failed(out_.error() == ETIMEDOUT ? noPrinter : writeFailed);
}

bool FilePrinter::addJob() {
    const std::string job = std::move(job_);
    job_.clear();
    const int error = out_.ok() ? out_.addWhole(job) : out_.error();
    if (error == 0) return true;
    tell(systemWords(error));
    return false;
}

void FilePrinter::endJob() {
    if (inPlace_) return;
    if (!addJob()) throw DeviceError(writeFailed);
}

void FilePrinter::cancelJob() {
    // What was sent stays sent, on paper as in the capture.
    if (!inPlace_) addJob();
}

}  // namespace pc
