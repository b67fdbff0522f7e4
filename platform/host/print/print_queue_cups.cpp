// The print queues of a build with CUPS: the host's print spool.
#include "cups/cups_printer.hpp"
#include "print_queue.hpp"

namespace pc {

std::unique_ptr<PrinterSink> queuePrinter(const std::optional<std::string>& queue, const std::string& jobTitle,
                                          PrinterReport report) {
    auto sink = std::make_unique<CupsPrinter>(queue, jobTitle);
    if (!report) return sink;
    // The wrapper owns the printer, so the printer outlives every call of the reason.
    const CupsPrinter* printer = sink.get();
    return explainFailures(
        std::move(sink), [printer] { return printer->lastTrouble(); }, std::move(report));
}

std::string unbuiltPrinter(const std::optional<std::string>&) { return {}; }

}  // namespace pc
