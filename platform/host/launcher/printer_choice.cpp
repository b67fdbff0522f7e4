#include "printer_choice.hpp"

#include <string_view>

#include "common/file_printer.hpp"
#include "common/host_options.hpp"
#include "common/shown_argument.hpp"
// PCQUIZ_WITH_CUPS: built with the print spool's library, so LPT1 can be a print queue.
#if PCQUIZ_WITH_CUPS
#include "cups/cups_printer.hpp"
#else
#include "platform/errors.hpp"
#endif

namespace pc {

namespace {

constexpr std::string_view queuePrefix = printQueuePrefix;

#if PCQUIZ_WITH_CUPS

std::unique_ptr<PrinterSink> queuePrinter(const std::optional<std::string>& queue, const std::string& jobTitle,
                                          PrinterReport report) {
    auto sink = std::make_unique<CupsPrinter>(queue, jobTitle);
    if (!report) return sink;
    // The wrapper owns the printer, so the printer outlives every call of the reason.
    const CupsPrinter* printer = sink.get();
    return explainFailures(
        std::move(sink), [printer] { return printer->lastTrouble(); }, std::move(report));
}

#else

// The default printer of a build without print queues: LPT1 is there but nothing answers,
// as with a printer switched off, and the player is told how to print to a file instead.
class NoQueuePrinter : public PrinterSink {
public:
    void write(std::string_view) override { throw DeviceError("Device timeout"); }
    void endJob() override {}
    void cancelJob() override {}
};

std::unique_ptr<PrinterSink> queuePrinter(const std::optional<std::string>&, const std::string&, PrinterReport report) {
    auto sink = std::make_unique<NoQueuePrinter>();
    if (!report) return sink;
    return explainFailures(
        std::move(sink),
        [] {
            return std::string(
                "LPT1: this build has no print queues (it was built without CUPS); print to a file "
                "with --lpt1 FILE");
        },
        std::move(report));
}

#endif

}  // namespace

std::string unbuiltPrinter(const std::optional<std::string>& lpt1Option) {
#if PCQUIZ_WITH_CUPS
    (void)lpt1Option;
    return {};
#else
    if (!lpt1Option || !lpt1Option->starts_with(queuePrefix)) return {};
    return "this build has no print queues (it was built without CUPS): --lpt1 FILE prints to a file";
#endif
}

std::unique_ptr<PrinterSink> makePrinterSink(const std::optional<std::string>& lpt1Option, const std::string& jobTitle,
                                             PrinterReport report) {
    std::optional<std::string> queue;
    if (lpt1Option && !lpt1Option->starts_with(queuePrefix)) {
        auto sink = std::make_unique<FilePrinter>(*lpt1Option);
        if (!report) return sink;
        // The wrapper owns the printer, so the printer outlives every call of the reason.
        const FilePrinter* printer = sink.get();
        return explainFailures(
            std::move(sink),
            [printer, file = shownArgument(*lpt1Option)] {
                return "LPT1: cannot write to the file " + file + ": " + printer->lastTrouble();
            },
            std::move(report));
    }
    if (lpt1Option && lpt1Option->size() > queuePrefix.size()) queue = lpt1Option->substr(queuePrefix.size());
    return queuePrinter(queue, jobTitle, std::move(report));
}

}  // namespace pc
