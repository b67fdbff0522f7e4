#pragma once
// LPT1 as a print queue of the host's print spool. Two variants build it, chosen by the build
// list: print_queue_cups.cpp (the spool, through CUPS) and print_queue_none.cpp (a build
// without CUPS: a printer that never answers, and a refusal of --lpt1 cups:).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/printer.hpp"

namespace pc {

struct QueuePrinter {
    // Throws common/no_print_queue.hpp's NoPrintQueue when there is nothing to print on.
    std::unique_ptr<PrinterSink> sink;
    // Why its last failure happened, in one line for the player; called while `sink` lives.
    std::function<std::string()> trouble;
};

// The print queue `queue` (none: the user's default), its jobs named `jobTitle`.
QueuePrinter queuePrinter(const std::optional<std::string>& queue, const std::string& jobTitle);

// Why --lpt1 `lpt1Option` asks for what this build cannot do (a print queue without CUPS), as
// one line; empty when it can.
std::string unbuiltPrinter(const std::optional<std::string>& lpt1Option);

}  // namespace pc
