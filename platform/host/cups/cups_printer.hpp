#pragma once
// A printer on LPT1 that is a print queue of the host's print spool (CUPS).
//
// Each talk with the spool (finding the queue, sending a job) runs on a helper thread of its
// own with its own connection, and a job has a deadline from its first byte: a spool that
// takes the connection and then never answers cannot hold the program, which meanwhile waits
// through the host (the window stays live, an end signal still ends it) and, past the
// deadline, reports the printer as not there.
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/printer.hpp"

struct _http_s;  // NOLINT(bugprone-reserved-identifier): libcups' own name for a connection

namespace pc {

class CupsPrinter : public PrinterSink {
public:
    // `destination` names a queue; none means the user's default destination (LPDEST or
    // PRINTER, the lpoptions default, then the server's default). `jobTitle` is what the
    // spool's job list shows. Nothing is looked up yet: the constructor never fails.
    explicit CupsPrinter(std::optional<std::string> destination, std::string jobTitle = "LPT1");

    // The longest a job may take with the spool, from the look-up at its first byte to the
    // end of its sending; the sending has at least `lastWord` whatever the look-up took.
    static constexpr std::chrono::seconds deadline{10};
    static constexpr std::chrono::seconds lastWord{2};

    // Adds the bytes (code page 437, lines ended by CR LF) to the job being gathered. The
    // first write of a job loads the spool's library (once a run) and looks the destination
    // up; when there is none (no printing library, no default, an
    // unknown name, no scheduler, no answer within the deadline) it throws
    // DeviceError("Device timeout") and gathers nothing: NoPrintQueue when there is nothing
    // to print on at all (no printing library, no scheduler to connect to, or the spool says
    // it has no default destination when none is named).
    void write(std::string_view bytes) override;
    // Sends the gathered job as one spool job of plain UTF-8 text. Throws "Device timeout"
    // when the spool does not take it within the deadline, and "Device I/O error" when the
    // spool refuses or breaks off the job, which is then cancelled. The next write starts a
    // new job either way.
    void endJob() override;
    // Drops the gathered job: nothing of it reaches the spool.
    void cancelJob() override;

    // Why the last failed write or job failed, in the host's terms (see printQueueTrouble):
    // worked out by the helper that met the failure, on its own connection.
    const std::string& lastTrouble() const { return trouble_; }

private:
    void findDestination();
    // Runs `talk` on a fresh connection to the spool on a helper thread, waiting for it until
    // `giveUpAt`; returns its failure text ("" when it succeeded). `talk` may outlive the
    // call (a helper given up on ends alone), so it holds what it uses; `givenUp` tells it
    // when the program stopped waiting.
    std::string talkToSpool(const std::function<std::string(_http_s* http, const std::atomic<bool>& givenUp)>& talk,
                            std::chrono::steady_clock::time_point giveUpAt, const std::optional<std::string>& queue);

    std::optional<std::string> destination_;
    std::string jobTitle_;
    std::optional<std::string> queue_;  // the destination found for the job being gathered
    std::chrono::steady_clock::time_point jobStarted_;
    std::string job_;  // UTF-8 text of the job being gathered
    std::string trouble_;
    bool unreached_ = false;  // the last talk found no spool to connect to
};

// The job's text as the spool's text filter prints it: printable code page 437 characters
// (codes 32 to 255) become UTF-8, CR, LF, FF and HT stay, and the other control codes,
// which a line printer acts on but never prints, are left out.
std::string printableUtf8(std::string_view cp437Bytes);

}  // namespace pc
