#pragma once
// LPT1 on the user's default print queue, or, when there is nothing to print on (no print
// service answers, or it has no default destination: most laptops), on the run's printout
// file (printout_file.hpp), as text to read: each job as the page's printout panel shows it
// (common/printout_text.hpp). The queue is asked afresh at every job, so a printer set up
// while the program runs takes the next one; a queue that is there and fails fails the job
// as it would without the file.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/printer.hpp"
#include "print_queue.hpp"

namespace pc {

// Where the printout goes when the default print queue has nothing to print on, and who is
// told of it.
struct PrintoutPlace {
    // The folder after the documents folder and ~/Documents: drive C's folder.
    std::optional<std::filesystem::path> lastFolder;
    // Told the file after each job added to it.
    std::function<void(const std::filesystem::path& file)> written;
    // Told the line for standard error that says a user-dirs.dirs was not taken.
    std::function<void(const std::string& line)> ignored;
};

// `queue` (the default print queue), or the printout file in its place, named after
// `program`. Its failures are the queue's, or "Device I/O error" when the file cannot take a
// job; `trouble` then says why in one line.
QueuePrinter queueOrPrintout(QueuePrinter queue, const std::string& program, PrintoutPlace place);

}  // namespace pc
