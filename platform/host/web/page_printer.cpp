#include "private/page_printer.hpp"

#include "private/page_bridge.hpp"
#include "private/printout_text.hpp"

namespace pc {

void PagePrinter::endJob() {
    if (job_.empty()) return;
    pageShowPrintout(printoutText(job_), name_);
    job_.clear();
}

}  // namespace pc
