// The print queues of a build without CUPS: LPT1 is there but nothing answers, as with a
// printer switched off, and the player is told how to print to a file instead.
#include "common/host_options.hpp"
#include "common/no_print_queue.hpp"
#include "print_queue.hpp"

namespace pc {

namespace {

class NoQueuePrinter : public PrinterSink {
public:
    void write(std::string_view) override { throw NoPrintQueue(); }
    void endJob() override {}
    void cancelJob() override {}
};

}  // namespace

QueuePrinter queuePrinter(const std::optional<std::string>&, const std::string&) {
    return {std::make_unique<NoQueuePrinter>(), [] {
                return std::string(
                    "LPT1: this build has no print queues (it was built without CUPS); print to a file "
                    "with --lpt1 FILE");
            }};
}

std::string unbuiltPrinter(const std::optional<std::string>& lpt1Option) {
    if (!lpt1Option || !lpt1Option->starts_with(printQueuePrefix)) return {};
    return "this build has no print queues (it was built without CUPS): --lpt1 FILE prints to a file";
}

}  // namespace pc
