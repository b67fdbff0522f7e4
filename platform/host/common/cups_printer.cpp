#include "cups_printer.hpp"

#include <cups/cups.h>

#include <cstdint>
#include <memory>

#include "platform/code_page_437.hpp"
#include "platform/errors.hpp"

namespace pc {

namespace {

// Nothing answers on LPT1: the machine's text for a printer that is off or not there.
const char* const noPrinter = "Device timeout";
// The spool was there but the job did not get through to it. That is a failure of the
// transfer, not a fault the printer reports about itself (paper jam, error line), which is
// what "Device fault" would say.
const char* const sendFailed = "Device I/O error";

struct DestinationDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

bool keptControl(char c) { return c == '\r' || c == '\n' || c == '\f' || c == '\t'; }

}  // namespace

std::string printableUtf8(std::string_view cp437Bytes) {
    // CR LF stays as the machine sends it: the spool's text filter takes CR back to the
    // first column and LF on to the next line, so each line prints once, and a queue that
    // passes the bytes straight to a line printer gets the line end that printer expects.
    std::string out;
    out.reserve(cp437Bytes.size());
    for (char c : cp437Bytes) {
        const auto code = static_cast<std::uint8_t>(c);
        if (code >= 32)
            out += utf8Of(cp437ToUnicode(code));
        else if (keptControl(c))
            out += c;
    }
    return out;
}

CupsPrinter::CupsPrinter(std::optional<std::string> destination, std::string jobTitle)
    : destination_(std::move(destination)), jobTitle_(std::move(jobTitle)) {}

void CupsPrinter::findDestination() {
    // Looked up afresh for every job, so a printer added or switched on while the program
    // runs is found by the next copy.
    std::unique_ptr<cups_dest_t, DestinationDeleter> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, destination_ ? destination_->c_str() : nullptr, nullptr));
    if (!dest) throw DeviceError(noPrinter);
    queue_ = dest->name;
}

void CupsPrinter::write(std::string_view bytes) {
    if (!queue_) findDestination();
    job_ += printableUtf8(bytes);
}

void CupsPrinter::endJob() {
    if (!queue_) return;  // nothing was written since the last job
    const std::string queue = *queue_;
    const std::string text = std::move(job_);
    queue_.reset();
    job_.clear();
    if (text.empty()) return;

    const int jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), jobTitle_.c_str(), 0, nullptr);
    if (jobId == 0) throw DeviceError(sendFailed);
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), jobId, jobTitle_.c_str(), CUPS_FORMAT_TEXT, 1) ==
                HTTP_STATUS_CONTINUE;
    if (sent) {
        sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, text.data(), text.size()) == HTTP_STATUS_CONTINUE;
        // Finished even after a failed write: that takes in the server's answer and leaves
        // the connection free for the cancel request.
        sent = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) == IPP_STATUS_OK && sent;
    }
    if (!sent) {
        // A job the spool holds without its document would wait there for it.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), jobId, 0);
        throw DeviceError(sendFailed);
    }
}

void CupsPrinter::cancelJob() {
    queue_.reset();
    job_.clear();
}

}  // namespace pc
