#include "private/terminal_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/output_file.hpp"
#include "private/terminal_modes.hpp"

namespace pc {

namespace {

constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int otherSignals[] = {SIGWINCH, SIGTSTP};

// What the handlers leave for the host; only lock-free atomics and a pipe, as a signal
// handler may touch nothing else.
std::atomic<bool> endFlag{false};
std::atomic<int> endSignalNumber{0};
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

void onEndSignal(int signal) noexcept {
    int none = 0;
    endSignalNumber.compare_exchange_strong(none, signal);  // before the flag: whoever sees it sees the number
    if (endFlag.exchange(true)) {
        // Asked twice: the program did not come round to ending; end it here, by the signal,
        // leaving no half-made file behind.
        removeUnfinishedFiles();
        leaveTerminalModesFromSignal();
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    wake();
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

}  // namespace

TerminalSignals::TerminalSignals() {
    endFlag.store(false);
    endSignalNumber.store(0);
    resizedFlag.store(false);
    pauseFlag.store(false);
    if (pipe(wakePipe) == 0) {
        for (int fd : wakePipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    for (int s : endSignals) install(s, onEndSignal);
    for (int s : crashSignals) install(s, onCrash);
    for (int s : otherSignals) install(s, onOther);
}

TerminalSignals::~TerminalSignals() {
    for (int s : endSignals) sigaction(s, &previous[s], nullptr);
    for (int s : crashSignals) sigaction(s, &previous[s], nullptr);
    for (int s : otherSignals) sigaction(s, &previous[s], nullptr);
    for (int& fd : wakePipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

int TerminalSignals::wakeFd() const { return wakePipe[0]; }

bool TerminalSignals::endAsked() const { return endFlag.load(); }

SignalRequests TerminalSignals::take() {
    char drain[64];
    while (wakePipe[0] >= 0 && ::read(wakePipe[0], drain, sizeof drain) > 0) {
    }
    SignalRequests requests;
    requests.end = endFlag.load();
    requests.endSignal = endSignalNumber.load();
    requests.resized = resizedFlag.exchange(false);
    requests.pause = pauseFlag.exchange(false);
    return requests;
}

}  // namespace pc
