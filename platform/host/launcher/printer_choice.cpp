#include "printer_choice.hpp"

#include <string_view>

#include "cups/cups_printer.hpp"
#include "common/file_printer.hpp"

namespace pc {

std::unique_ptr<PrinterSink> makePrinterSink(const std::optional<std::string>& lpt1Option,
                                             const std::string& jobTitle, PrinterReport report) {
    constexpr std::string_view queuePrefix = "cups:";
    std::optional<std::string> queue;
    if (lpt1Option && !lpt1Option->starts_with(queuePrefix)) {
        const std::string& file = *lpt1Option;
        auto sink = std::make_unique<FilePrinter>(file);
        if (!report) return sink;
        return explainFailures(std::move(sink), [file] { return "LPT1: cannot write to the file " + file; },
                               std::move(report));
    }
    if (lpt1Option && lpt1Option->size() > queuePrefix.size()) queue = lpt1Option->substr(queuePrefix.size());
    auto sink = std::make_unique<CupsPrinter>(queue, jobTitle);
    if (!report) return sink;
    // The wrapper owns the printer, so the printer outlives every call of the reason.
    const CupsPrinter* printer = sink.get();
    return explainFailures(std::move(sink), [printer] { return printer->lastTrouble(); }, std::move(report));
}

}  // namespace pc
