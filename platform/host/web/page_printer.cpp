/*
 * Turns a finished print job into text for the page, skipping empty jobs.
 */
#include "private/page_printer.hpp"

#include "common/printout_text.hpp"
#include "private/page_bridge.hpp"

namespace pc {

void PagePrinter::endJob() {
    if (job_.empty()) return;
    pageShowPrintout(printoutText(job_), name_);
    job_.clear();
}

}  // namespace pc
