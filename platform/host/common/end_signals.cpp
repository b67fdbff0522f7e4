#include "end_signals.hpp"

#include <signal.h>

#include <atomic>

namespace pc {

namespace {

constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

std::atomic<int> endSignal{0};
struct sigaction previous[NSIG];

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler must be able to set the number");

void onEndSignal(int signal) noexcept {
    int none = 0;
    if (!endSignal.compare_exchange_strong(none, signal)) {
        // Asked again before the run came round to ending: end it here.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
}

}  // namespace

EndSignals::EndSignals() {
    endSignal.store(0);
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
