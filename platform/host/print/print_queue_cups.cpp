// The print queues of a build with CUPS: the host's print spool.
#include "cups/cups_printer.hpp"
#include "print_queue.hpp"

namespace pc {

QueuePrinter queuePrinter(const std::optional<std::string>& queue, const std::string& jobTitle) {
    auto sink = std::make_unique<CupsPrinter>(queue, jobTitle);
    const CupsPrinter* printer = sink.get();
    return {std::move(sink), [printer] { return printer->lastTrouble(); }};
}

std::string unbuiltPrinter(const std::optional<std::string>&) { return {}; }

}  // namespace pc
