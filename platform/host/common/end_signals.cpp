#include "end_signals.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "platform/output_file.hpp"

namespace pc {

namespace {

constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

std::atomic<int> endSignal{0};
std::atomic<EmergencyRestore> emergencyRestore{nullptr};
// Written by the handler for the watcher: a pipe is all a handler may safely wake.
int signalPipe[2] = {-1, -1};
struct sigaction previous[NSIG];

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler must be able to set the number");
static_assert(std::atomic<EmergencyRestore>::is_always_lock_free, "a signal handler must be able to take the restore");

// The run ends without its host: what it would remove and put back on its way out, done
// with async-signal-safe calls that wait on nothing, and the signal's own action back.
void endWithoutTheRun(int signal) noexcept {
    removeUnfinishedFiles();
    if (const EmergencyRestore restore = emergencyRestore.load()) restore();
    ::signal(signal, SIG_DFL);
}

void onEndSignal(int signal) noexcept {
    int none = 0;
    if (!endSignal.compare_exchange_strong(none, signal)) {
        // Asked again before the run came round to ending: end it here. The signal, held back
        // while its handler runs, comes as soon as this returns.
        endWithoutTheRun(signal);
        ::raise(signal);
        return;
    }
    if (signalPipe[1] >= 0) {
        const int savedErrno = errno;
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
        errno = savedErrno;
    }
}

// On the watcher, whose signals are all blocked: the signal goes to the process, where a
// thread that takes it ends it. Should every thread hold it back (one whose finished file
// is taking its place holds it for that moment), the watcher takes it itself soon after.
[[noreturn]] void endFromWatcher(int signal) noexcept {
    endWithoutTheRun(signal);
    ::kill(::getpid(), signal);
    const timespec moment{0, 200 * 1000 * 1000};
    ::nanosleep(&moment, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);  // a signal whose default is not to end: the shell's number all the same
}

bool openPipe(int fds[2]) {
    if (::pipe(fds) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        fcntl(fds[i], F_SETFL, fcntl(fds[i], F_GETFL) | O_NONBLOCK);
        fcntl(fds[i], F_SETFD, FD_CLOEXEC);
    }
    return true;
}

void closePipe(int fds[2]) {
    for (int i = 0; i < 2; ++i) {
        if (fds[i] >= 0) ::close(fds[i]);
        fds[i] = -1;
    }
}

}  // namespace

EndSignals::EndSignals(std::function<void()> wake, EmergencyRestore restore) : wake_(std::move(wake)) {
    endSignal.store(0);
    emergencyRestore.store(restore);
    if (openPipe(signalPipe) && openPipe(stopPipe_)) {
        // The watcher takes no signal itself: they stay with the threads that expect them.
        sigset_t all, before;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &before);
        watcher_ = std::thread([this] { watch(); });
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    for (int s : endSignals) {
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        // Restarted calls keep a write of a picture or a file whole; a thread held in one for
        // good is what the grace is for.
        action.sa_flags = SA_RESTART;
        sigaction(s, &action, &previous[s]);
    }
}

EndSignals::~EndSignals() {
    for (int s : endSignals) sigaction(s, &previous[s], nullptr);
    if (watcher_.joinable()) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(stopPipe_[1], &byte, 1);
        watcher_.join();
    }
    closePipe(stopPipe_);
    closePipe(signalPipe);
    emergencyRestore.store(nullptr);
}

void EndSignals::watch() {
    using Clock = std::chrono::steady_clock;
    bool asked = false;
    Clock::time_point deadline;
    for (;;) {
        int timeout_ms = -1;
        if (asked) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            timeout_ms = static_cast<int>(std::max<long long>(0, left.count()));
        }
        pollfd fds[2] = {{signalPipe[0], POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, timeout_ms) < 0 && errno != EINTR) return;
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            char drain[16];
            while (::read(signalPipe[0], drain, sizeof drain) > 0) {
            }
            if (!asked) {
                asked = true;
                deadline = Clock::now() + endGrace;
            }
            if (wake_) wake_();
        }
        if (asked && Clock::now() >= deadline) endFromWatcher(endSignal.load());
    }
}

int EndSignals::taken() const { return endSignal.load(); }

void dieBySignal(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
}

}  // namespace pc
