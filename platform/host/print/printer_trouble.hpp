#pragma once
// Why LPT1 failed, in the host's terms, for the player: the program shows the machine's own
// printer-error screen, and one line on standard error says what the host found (what the
// print queue says, see cups/private/queue_trouble.hpp, or a file that cannot be written).
#include <functional>
#include <memory>
#include <string>

#include "platform/printer.hpp"

namespace pc {

using PrinterReport = std::function<void(const std::string& line)>;

// `sink` as it is, except that its first failure in a job is reported: `why()` makes the
// line, `report` takes it.
std::unique_ptr<PrinterSink> explainFailures(std::unique_ptr<PrinterSink> sink, std::function<std::string()> why,
                                             PrinterReport report);

}  // namespace pc
