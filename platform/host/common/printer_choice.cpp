/*
 * Turns the printer option into a sink the caller owns: no option or a bare "cups:" gives a CUPS
 * printer with no queue named, "cups:office" one for the queue "office", and anything else a file
 * printer.
 */
#include "printer_choice.hpp"

#include <string_view>

#include "cups_printer.hpp"
#include "file_printer.hpp"

namespace pc {

std::unique_ptr<PrinterSink> makePrinterSink(const std::optional<std::string>& lpt1Option,
                                             const std::string& jobTitle) {
    constexpr std::string_view queuePrefix = "cups:";
    if (!lpt1Option) return std::make_unique<CupsPrinter>(std::nullopt, jobTitle);
    const std::string& option = *lpt1Option;
    if (option.starts_with(queuePrefix)) {
        std::string queue = option.substr(queuePrefix.size());
        if (queue.empty()) return std::make_unique<CupsPrinter>(std::nullopt, jobTitle);
        return std::make_unique<CupsPrinter>(std::move(queue), jobTitle);
    }
    return std::make_unique<FilePrinter>(option);
}

}  // namespace pc
