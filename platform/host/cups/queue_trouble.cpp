#include "private/queue_trouble.hpp"

#include "private/cups_library.hpp"

namespace pc {

namespace {

constexpr const char* fileHint = "or print to a file with --lpt1 FILE";

}  // namespace

std::string printQueueTrouble(const CupsLibrary& cups, http_t* http, const std::optional<std::string>& queue,
                              const std::string& lastError) {
    cups_dest_t* dest = cups.getNamedDest(http, queue ? queue->c_str() : nullptr, nullptr);
    if (!dest) {
        const ipp_status_t status = cups.lastError();
        const char* spoolSays = cups.lastErrorString();
        if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL)
            return "LPT1: the print service cannot be reached (" + std::string(spoolSays ? spoolSays : "no answer") +
                   "); " + fileHint;
        if (!queue)
            return std::string(
                       "LPT1: there is no default printer; choose one with lpoptions -d NAME (lpstat -p lists "
                       "the printers), ") +
                   fileHint;
        return "LPT1: there is no printer named " + *queue + " (lpstat -p lists the printers); " + fileHint;
    }
    const std::string name = dest->name;
    auto option = [&](const char* key) {
        const char* value = cups.getOption(key, dest->num_options, dest->options);
        return std::string(value ? value : "");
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
           (lastError.empty() ? "no reason given" : lastError) + ")";
}

}  // namespace pc
