#include "private/terminal_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "private/terminal_modes.hpp"

namespace pc {

namespace {

constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int otherSignals[] = {SIGWINCH, SIGTSTP};

// What the handlers leave for the host; only lock-free atomics and a pipe, as a signal
// handler may touch nothing else.
std::atomic<bool> resizedFlag{false};
std::atomic<bool> pauseFlag{false};
int wakePipe[2] = {-1, -1};

struct sigaction previous[NSIG];

void wake() noexcept {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);  // a full pipe is awake already
    errno = savedErrno;
}

void onCrash(int signal) noexcept {
    leaveTerminalModesFromSignal();
    // Let the signal do what it would have done (a core dump, the shell's report).
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void onOther(int signal) noexcept {
    if (signal == SIGWINCH) resizedFlag.store(true);
    if (signal == SIGTSTP) pauseFlag.store(true);
    wake();
}

void install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Restarting keeps blocking writes of a picture whole; poll() wakes by the pipe anyway.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, &previous[signal]);
}

bool openWakePipe() {
    if (pipe(wakePipe) != 0) return false;
    for (int fd : wakePipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    return true;
}

}  // namespace

TerminalSignals::TerminalSignals() {
    resizedFlag.store(false);
    pauseFlag.store(false);
    openWakePipe();
    // The end signals are every host's: taken in order at the host's next wait, or without it
    // when its thread is held (a write to a terminal that stopped reading), with the terminal
    // put back as far as it can be without waiting.
    ends_.emplace([] { wake(); }, leaveTerminalModesFromSignal);
    for (int s : crashSignals) install(s, onCrash);
    for (int s : otherSignals) install(s, onOther);
}

TerminalSignals::~TerminalSignals() {
    ends_.reset();  // its watcher wakes through the pipe
    for (int s : crashSignals) sigaction(s, &previous[s], nullptr);
    for (int s : otherSignals) sigaction(s, &previous[s], nullptr);
    for (int& fd : wakePipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

int TerminalSignals::wakeFd() const { return wakePipe[0]; }

bool TerminalSignals::endAsked() const { return ends_->taken() != 0; }

SignalRequests TerminalSignals::take() {
    char drain[64];
    while (wakePipe[0] >= 0 && ::read(wakePipe[0], drain, sizeof drain) > 0) {
    }
    SignalRequests requests;
    requests.endSignal = ends_->taken();
    requests.end = requests.endSignal != 0;
    requests.resized = resizedFlag.exchange(false);
    requests.pause = pauseFlag.exchange(false);
    return requests;
}

}  // namespace pc
