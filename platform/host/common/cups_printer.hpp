#pragma once
// A printer on LPT1 that is a print queue of the host's print spool (CUPS).
#include <optional>
#include <string>

#include "platform/printer.hpp"

namespace pc {

class CupsPrinter : public PrinterSink {
public:
    // `destination` names a queue; none means the user's default destination (LPDEST or
    // PRINTER, the lpoptions default, then the server's default). `jobTitle` is what the
    // spool's job list shows. Nothing is looked up yet: the constructor never fails.
    explicit CupsPrinter(std::optional<std::string> destination, std::string jobTitle = "LPT1");

    // Adds the bytes (code page 437, lines ended by CR LF) to the job being gathered. The
    // first write of a job looks the destination up; when there is none (no default, an
    // unknown name, no scheduler) it throws DeviceError("Device timeout") and gathers nothing.
    void write(std::string_view bytes) override;
    // Sends the gathered job as one spool job of plain UTF-8 text. Throws "Device timeout"
    // when the destination cannot be found, and "Device I/O error" when the spool refuses or
    // breaks off the job, which is then cancelled. The next write starts a new job either way.
    void endJob() override;
    // Drops the gathered job: nothing of it reaches the spool.
    void cancelJob() override;

private:
    void findDestination();

    std::optional<std::string> destination_;
    std::string jobTitle_;
    std::optional<std::string> queue_;  // the destination found for the job being gathered
    std::string job_;                   // UTF-8 text of the job being gathered
};

// The job's text as the spool's text filter prints it: printable code page 437 characters
// (codes 32 to 255) become UTF-8, CR, LF, FF and HT stay, and the other control codes,
// which a line printer acts on but never prints, are left out.
std::string printableUtf8(std::string_view cp437Bytes);

}  // namespace pc
