#include "private/queue_trouble.hpp"

#include "common/shown_argument.hpp"
#include "private/cups_library.hpp"

namespace pc {

namespace {

constexpr const char* fileHint = "or print to a file with --lpt1 FILE";
// How long a spool that stopped in the middle of a talk is given to take a new connection.
constexpr int reconnect_ms = 2000;

// Whether the spool this thread talks to takes a connection now. A spool that went away in
// the middle of a talk makes every question on that talk fail as if the queue were not there.
bool spoolAnswers(const CupsLibrary& cups) {
    http_t* http =
        cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1, reconnect_ms, nullptr);
    if (!http) return false;
    cups.close(http);
    return true;
}

}  // namespace

std::string printQueueTrouble(const CupsLibrary& cups, http_t* http, const std::optional<std::string>& queue,
                              const std::string& lastError) {
    cups_dest_t* dest = cups.getNamedDest(http, queue ? queue->c_str() : nullptr, nullptr);
    if (!dest) {
        const ipp_status_t status = cups.lastError();
        const std::string spoolSays = shownArgument(cups.lastErrorString() ? cups.lastErrorString() : "no answer");
        if (!spoolAnswers(cups)) return std::string("LPT1: the print server stopped answering; ") + fileHint;
        if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL)
            return "LPT1: the print service cannot be reached (" + spoolSays + "); " + fileHint;
        if (!queue)
            return std::string(
                       "LPT1: there is no default printer; choose one with lpoptions -d NAME (lpstat -p lists "
                       "the printers), ") +
                   fileHint;
        return "LPT1: there is no printer named " + shownArgument(*queue) + " (lpstat -p lists the printers); " +
               fileHint;
    }
    // Names and messages come from the spool, which may be another machine's.
    const std::string name = shownArgument(dest->name);
    auto option = [&](const char* key) {
        const char* value = cups.getOption(key, dest->num_options, dest->options);
        return shownArgument(value ? value : "");
    };
    const std::string accepting = option("printer-is-accepting-jobs");
    const std::string state = option("printer-state");
    const std::string message = option("printer-state-message");
    cups.freeDests(1, dest);
    const std::string because = message.empty() ? "" : " (" + message + ")";
    if (accepting == "false" || accepting == "0")
        return "LPT1: the printer " + name + " is not accepting jobs" + because + "; cupsaccept " + name +
               " takes them again";
    if (state == "5")
        return "LPT1: the printer " + name + " is stopped" + because + "; cupsenable " + name + " starts it";
    return "LPT1: the printer " + name + " did not take the job (" +
           (lastError.empty() ? "no reason given" : shownArgument(lastError)) + ")";
}

}  // namespace pc
