#include "end_signals.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace pc {

namespace {

constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

std::atomic<int> endSignal{0};
// Written by the handler for the watcher: a pipe is all a handler may safely wake.
int signalPipe[2] = {-1, -1};
struct sigaction previous[NSIG];

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler must be able to set the number");

void onEndSignal(int signal) noexcept {
    int none = 0;
    if (!endSignal.compare_exchange_strong(none, signal)) {
        // Asked again before the run came round to ending: end it here.
        ::signal(signal, SIG_DFL);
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

EndSignals::EndSignals(std::function<void()> wake) : wake_(std::move(wake)) {
    endSignal.store(0);
    if (wake_ && openPipe(signalPipe) && openPipe(stopPipe_)) {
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
}

void EndSignals::watch() {
    for (;;) {
        pollfd fds[2] = {{signalPipe[0], POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            char drain[16];
            while (::read(signalPipe[0], drain, sizeof drain) > 0) {
            }
            wake_();
        }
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
