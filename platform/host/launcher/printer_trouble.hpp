#pragma once
// Why LPT1 failed, in the host's terms, for the player: the program shows the machine's own
// printer-error screen, and one line on standard error says what the host found (no default
// printer and how to set one, a queue that is not there, stopped or refusing jobs, a file
// that cannot be written).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/printer.hpp"

struct _http_s;  // NOLINT(bugprone-reserved-identifier): libcups' own name for a connection

namespace pc {

using PrinterReport = std::function<void(const std::string& line)>;

// What is wrong with the print queue `queue` (the default when empty) now, asked over the
// spool connection `http`, given the spool's own last error text `lastError`. Called on the
// thread that talked to the spool, whose last error it reads.
std::string printQueueTrouble(_http_s* http, const std::optional<std::string>& queue, const std::string& lastError);

// `sink` as it is, except that its first failure in a job is reported: `why()` makes the
// line, `report` takes it.
std::unique_ptr<PrinterSink> explainFailures(std::unique_ptr<PrinterSink> sink, std::function<std::string()> why,
                                             PrinterReport report);

}  // namespace pc
