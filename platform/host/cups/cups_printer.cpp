#include "cups_printer.hpp"

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "common/no_print_queue.hpp"
#include "common/shown_argument.hpp"
#include "platform/code_page_437.hpp"
#include "platform/errors.hpp"
#include "private/cups_library.hpp"
#include "private/queue_trouble.hpp"

namespace pc {

namespace {

// Nothing answers on LPT1: the machine's text for a printer that is off or not there.
const char* const noPrinter = "Device timeout";
// The spool was there but the job did not get through to it. That is a failure of the
// transfer, not a fault the printer reports about itself (paper jam, error line), which is
// what "Device fault" would say.
const char* const sendFailed = "Device I/O error";

struct DestinationDeleter {
    void operator()(cups_dest_t* dest) const { cupsLibrary()->freeDests(1, dest); }
};

bool keptControl(char c) { return c == '\r' || c == '\n' || c == '\f' || c == '\t'; }

// How often the window is kept live while the spool is waited for.
constexpr auto liveSlice = std::chrono::milliseconds(20);
// How long a helper that was given up on may take to notice it before it is left to end alone.
constexpr auto givenUpGrace = std::chrono::milliseconds(250);

// One talk with the spool, shared by the program and its helper thread, so that a helper
// given up on can still finish on its own after the program stopped waiting.
struct SpoolTalk {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::atomic<bool> givenUp{false};
    int cancelConnect = 0;  // watched by the connect while it waits
    http_t* http = nullptr;
    std::string failure;
    bool unreached = false;  // no connection could be made: no print service answers
    std::string trouble;     // why, in the host's terms, when it failed
};

// Asked by libcups at every pause of a wait for the spool: whether to go on waiting. It also
// stops the waits of a connection libcups opens again by itself after the shut-down below.
int stillWanted(http_t*, void* talk) { return static_cast<SpoolTalk*>(talk)->givenUp.load() ? 0 : 1; }
constexpr double askEvery_s = 0.2;

// Stops a talk the program no longer waits for: a connection that is shut down makes every
// call on it return at once.
void giveUp(SpoolTalk& talk) {
    std::lock_guard<std::mutex> hold(talk.lock);
    talk.givenUp = true;
    talk.cancelConnect = 1;
    if (talk.http) ::shutdown(cupsLibrary()->fdOf(talk.http), SHUT_RDWR);
}

// How long a job left without its document is tried to be cancelled on a connection of its own.
constexpr int cancelAfresh_ms = 3000;

// Cancels a job the spool took but never got the document of, when the job's own connection
// can no longer carry the request: it was shut down because the program stopped waiting (the
// spool answered too slowly), or it broke. Without this the spool keeps the job waiting for its
// document, and the queue's next jobs wait behind it. The helper does this on its own time,
// after the program has gone on; a spool that does not answer this either is left alone.
void cancelAfresh(const std::string& queue, int jobId) {
    const CupsLibrary& cups = *cupsLibrary();
    http_t* http =
        cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1, cancelAfresh_ms, nullptr);
    if (!http) return;
    // No callback: a wait longer than this ends the request.
    cups.setTimeout(http, cancelAfresh_ms / 1000.0, nullptr, nullptr);
    cups.cancelJob(http, queue.c_str(), jobId, 0);
    cups.close(http);
}

void letHelperEnd(std::thread& helper, SpoolTalk& talk) {
    std::unique_lock<std::mutex> hold(talk.lock);
    const bool done = talk.ended.wait_for(hold, givenUpGrace, [&] { return talk.done; });
    hold.unlock();
    // A helper still inside a name look-up keeps its own share of the talk and ends alone.
    if (done) {
        helper.join();
    } else {
        helper.detach();
    }
}

}  // namespace

std::string printableUtf8(std::string_view cp437Bytes) {
    // CR LF stays as the machine sends it: the spool's text filter takes CR back to the
    // first column and LF on to the next line, so each line prints once, and a queue that
    // passes the bytes straight to a line printer gets the line end that printer expects.
    std::string out;
    out.reserve(cp437Bytes.size());
    for (char c : cp437Bytes) {
        const auto code = static_cast<std::uint8_t>(c);
        if (code >= 32)
            out += utf8Of(cp437ToUnicode(code));
        else if (keptControl(c))
            out += c;
    }
    return out;
}

CupsPrinter::CupsPrinter(std::optional<std::string> destination, std::string jobTitle)
    : destination_(std::move(destination)), jobTitle_(std::move(jobTitle)) {}

std::string CupsPrinter::talkToSpool(
    const std::function<std::string(http_t* http, const std::atomic<bool>& givenUp)>& talk,
    std::chrono::steady_clock::time_point giveUpAt, const std::optional<std::string>& queue) {
    const CupsLibrary& cups = *cupsLibrary();  // loaded for the job's first byte
    // The helper talks to the spool this thread would talk to.
    const std::string server = cups.server();
    const int port = cups.port();
    const http_encryption_t encryption = cups.encryption();
    const std::string user = cups.user();
    auto shared = std::make_shared<SpoolTalk>();
    std::thread helper([&cups, shared, talk, server, port, encryption, user, queue] {
        cups.setServer(server.c_str());
        cups.setPort(port);
        cups.setEncryption(encryption);
        cups.setUser(user.c_str());
        const int timeout_ms = static_cast<int>(std::chrono::milliseconds(deadline).count());
        http_t* http =
            cups.connect(server.c_str(), port, nullptr, AF_UNSPEC, encryption, 1, timeout_ms, &shared->cancelConnect);
        bool givenUp;
        {
            std::lock_guard<std::mutex> hold(shared->lock);
            shared->http = http;
            givenUp = shared->givenUp;
        }
        if (http) cups.setTimeout(http, askEvery_s, stillWanted, shared.get());
        std::string failure = http && !givenUp ? talk(http, shared->givenUp) : std::string(noPrinter);
        // The spool's own error is this thread's, and the queue's state is asked on the same
        // connection, so the reason is worked out here.
        std::string trouble;
        if (!failure.empty()) {
            const char* spoolSays = cups.lastErrorString();
            if (!http)
                trouble = "LPT1: the print service at " + shownArgument(server) + " cannot be reached (" +
                          shownArgument(spoolSays ? spoolSays : "no answer") + "); or print to a file with --lpt1 FILE";
            else if (!shared->givenUp)
                trouble = printQueueTrouble(cups, http, queue, spoolSays ? spoolSays : "");
        }
        {
            std::lock_guard<std::mutex> hold(shared->lock);
            shared->http = nullptr;
        }
        if (http) cups.close(http);
        std::lock_guard<std::mutex> hold(shared->lock);
        shared->failure = std::move(failure);
        shared->trouble = std::move(trouble);
        shared->unreached = !http && !givenUp;
        shared->done = true;
        shared->ended.notify_all();
    });

    try {
        for (;;) {
            {
                std::unique_lock<std::mutex> hold(shared->lock);
                if (shared->ended.wait_for(hold, liveSlice, [&] { return shared->done; })) break;
            }
            if (std::chrono::steady_clock::now() >= giveUpAt) {
                giveUp(*shared);
                letHelperEnd(helper, *shared);
                trouble_ = "LPT1: the print service did not answer within " + std::to_string(deadline.count()) +
                           " s; or print to a file with --lpt1 FILE";
                unreached_ = false;  // it took the connection, or may yet: a service that is there
                return noPrinter;
            }
            waitOutside(0);
        }
    } catch (...) {
        // The program ends while it waits (a closed window, an end signal).
        giveUp(*shared);
        letHelperEnd(helper, *shared);
        throw;
    }
    helper.join();
    trouble_ = shared->trouble;
    unreached_ = shared->unreached;
    return shared->failure;
}

void CupsPrinter::findDestination() {
    // Looked up afresh for every job, so a printer added or switched on while the program
    // runs is found by the next copy.
    auto found = std::make_shared<std::string>();
    // Written by a helper that may still run after the program stopped waiting for it.
    auto noDefault = std::make_shared<std::atomic<bool>>(false);
    const std::optional<std::string> wanted = destination_;
    jobStarted_ = std::chrono::steady_clock::now();
    const std::string failure = talkToSpool(
        [found, noDefault, wanted](http_t* http, const std::atomic<bool>&) {
            const CupsLibrary& cups = *cupsLibrary();
            std::unique_ptr<cups_dest_t, DestinationDeleter> dest(
                cups.getNamedDest(http, wanted ? wanted->c_str() : nullptr, nullptr));
            if (!dest) {
                // The spool answered that it has no default destination (none set, or the
                // user's lpoptions name one that is gone), rather than failing to answer.
                if (!wanted && cups.lastError() == IPP_STATUS_ERROR_NOT_FOUND) *noDefault = true;
                return std::string(noPrinter);
            }
            *found = dest->name;
            return std::string();
        },
        jobStarted_ + deadline, destination_);
    if (!failure.empty() && (unreached_ || *noDefault)) throw NoPrintQueue();
    if (!failure.empty()) throw DeviceError(failure);
    queue_ = *found;
}

void CupsPrinter::write(std::string_view bytes) {
    if (!queue_) {
        std::string why;
        if (!cupsLibrary(&why)) {
            // The printer is as good as switched off: the machine's text, and the reason.
            trouble_ = "LPT1: no printing library (" + why + "); install libcups2, or print to a file with --lpt1 FILE";
            throw NoPrintQueue();
        }
        findDestination();
    }
    job_ += printableUtf8(bytes);
}

void CupsPrinter::endJob() {
    if (!queue_) return;  // nothing was written since the last job
    const std::string queue = *queue_;
    const std::string text = std::move(job_);
    queue_.reset();
    job_.clear();
    if (text.empty()) return;

    const std::string title = jobTitle_;
    const std::string failure = talkToSpool(
        [queue, text, title](http_t* http, const std::atomic<bool>& givenUp) {
            const CupsLibrary& cups = *cupsLibrary();
            const int jobId = cups.createJob(http, queue.c_str(), title.c_str(), 0, nullptr);
            if (jobId == 0) return std::string(sendFailed);
            bool sent = cups.startDocument(http, queue.c_str(), jobId, title.c_str(), CUPS_FORMAT_TEXT, 1) ==
                        HTTP_STATUS_CONTINUE;
            if (sent) {
                sent = cups.writeRequestData(http, text.data(), text.size()) == HTTP_STATUS_CONTINUE;
                // Finished even after a failed write: that takes in the server's answer and leaves
                // the connection free for the cancel request.
                sent = cups.finishDocument(http, queue.c_str()) == IPP_STATUS_OK && sent;
            }
            // Once the program stopped waiting it has reported the printer as not there, and the
            // calls on the shut-down connection may still say the job went well (the spool's last
            // answer was the job's number): the job is not wanted any more either way.
            if (givenUp) sent = false;
            if (!sent) {
                // A job the spool holds without its document would wait there for it.
                if (givenUp || cups.cancelJob(http, queue.c_str(), jobId, 0) != IPP_STATUS_OK)
                    cancelAfresh(queue, jobId);
                return std::string(sendFailed);
            }
            return std::string();
        },
        std::max(jobStarted_ + deadline, std::chrono::steady_clock::now() + lastWord), queue);
    if (!failure.empty()) throw DeviceError(failure);
}

void CupsPrinter::cancelJob() {
    queue_.reset();
    job_.clear();
}

}  // namespace pc
