#pragma once
// Where LPT1's bytes go, from the --lpt1 option.
#include <memory>
#include <optional>
#include <string>

#include "platform/printer.hpp"
#include "printer_trouble.hpp"
#include "printout_fallback.hpp"

namespace pc {

// No option, or "cups:" alone: the user's default print queue. "cups:NAME": the print
// queue NAME. Anything else: a file of that path, started empty, that captures every byte
// as sent. A queue is looked up only when the program prints, so a missing printer shows
// as the printer's own failure then; a file that cannot be opened throws CaptureFileError
// (a DeviceError with the reason) here.
// `jobTitle` names the jobs in the queue. Each failure of a job is explained in one line to
// `report`, when given. In a build without print queues (no CUPS) the queue is a printer that
// never answers, its failure explained as that.
// With `printout` and no option, a default queue with nothing to print on (no print service,
// no default destination, a build without print queues) prints to the run's printout file
// instead (printout_fallback.hpp), named after `jobTitle`; "cups:" alone still fails then, as
// asked.
std::unique_ptr<PrinterSink> makePrinterSink(const std::optional<std::string>& lpt1Option,
                                             const std::string& jobTitle = "LPT1", PrinterReport report = {},
                                             std::optional<PrintoutPlace> printout = std::nullopt);

}  // namespace pc
