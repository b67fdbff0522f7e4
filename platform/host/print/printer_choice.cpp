/*
 * Picks the sink for LPT1's bytes from the option's text: a file, a queue, or a queue backed by
 * the printout file. The explaining wrapper goes on last, so it reports the failures of whatever
 * was chosen.
 */
#include "printer_choice.hpp"

#include <string_view>

#include "common/file_printer.hpp"
#include "common/host_options.hpp"
#include "common/shown_argument.hpp"
#include "print_queue.hpp"

namespace pc {

namespace {

constexpr std::string_view queuePrefix = printQueuePrefix;

}  // namespace

std::unique_ptr<PrinterSink> makePrinterSink(const std::optional<std::string>& lpt1Option, const std::string& jobTitle,
                                             PrinterReport report, std::optional<PrintoutPlace> printout) {
    std::optional<std::string> queue;
    if (lpt1Option && !lpt1Option->starts_with(queuePrefix)) {
        auto sink = std::make_unique<FilePrinter>(*lpt1Option);
        if (!report) return sink;
        // The wrapper owns the printer, so the printer outlives every call of the reason.
        const FilePrinter* printer = sink.get();
        // The reason keeps its own copy of the shown name, since it may run long after
        // `lpt1Option` is gone.
        return explainFailures(
            std::move(sink),
            [printer, file = shownArgument(*lpt1Option)] {
                return "LPT1: cannot write to the file " + file + ": " + printer->lastTrouble();
            },
            std::move(report));
    }
    // "cups:" alone leaves `queue` empty, the default; "cups:office" gives "office".
    if (lpt1Option && lpt1Option->size() > queuePrefix.size()) queue = lpt1Option->substr(queuePrefix.size());
    QueuePrinter printer = queuePrinter(queue, jobTitle);
    // Tests the option, not `queue`, which is empty for "cups:" too.
    if (printout && !lpt1Option) printer = queueOrPrintout(std::move(printer), jobTitle, std::move(*printout));
    if (!report) return std::move(printer.sink);
    return explainFailures(std::move(printer.sink), std::move(printer.trouble), std::move(report));
}

}  // namespace pc
