#include "private/page_printer.hpp"

#include "platform/code_page_437.hpp"
#include "private/page_bridge.hpp"

namespace pc {

std::string printoutText(std::string_view bytes) {
    // Code page 437 gives the control codes pictures of their own (a line feed is a
    // circle): only the printable runs go through it.
    std::string text, run;
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32) {
            run += c;
        } else if (code == '\n' || code == '\f') {
            text += cp437ToUtf8(run) + '\n';
            run.clear();
        }
    }
    return text + cp437ToUtf8(run);
}

void PagePrinter::endJob() {
    if (job_.empty()) return;
    pageShowPrintout(printoutText(job_), name_);
    job_.clear();
}

}  // namespace pc
