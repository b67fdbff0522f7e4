#pragma once
// The signals that ask an interactive run to end from outside (SIGTERM, SIGHUP, SIGINT,
// SIGQUIT), caught so that the host can put the display, the sound and its own state back
// before the run dies by the same signal.
//
// An end signal always ends the run. The host finds it taken at its next wait and ends in
// order; should the run not have ended a moment after the signal (endGrace) because its
// thread is held somewhere no signal reaches (a write to a terminal that stopped reading, a
// printer that takes no bytes, a print server that does not answer), the run is ended
// without it: the unfinished files are removed, the host's emergency restore puts back what
// it can without waiting, and the process dies by the signal. A second signal before the
// first was taken ends it so at once.
#include <chrono>
#include <functional>
#include <thread>

namespace pc {

// How long an end in order may take before the run is ended without it.
constexpr std::chrono::milliseconds endGrace{1000};

// What a host puts back when the run ends without it: async-signal-safe calls only, and no
// wait on anything (it runs in a signal handler, or while the run's own thread is held).
using EmergencyRestore = void (*)() noexcept;

class EndSignals {
public:
    // Installs the handlers; only one may exist at a time. `wake`, when given, is called on a
    // thread of its own (all signals blocked there) once a signal came, so that a host asleep
    // on input no signal interrupts (a window's event wait, a poll) learns of it at once.
    // `restore` is the host's emergency restore, if it has one.
    explicit EndSignals(std::function<void()> wake = {}, EmergencyRestore restore = nullptr);
    // Puts back the handlers found; a signal taken no longer ends the run by itself.
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // The signal that asked for the end, 0 while none did.
    int taken() const;

private:
    void watch();

    std::function<void()> wake_;
    int stopPipe_[2] = {-1, -1};
    std::thread watcher_;
};

// Ends the process by `signal` with its default action (a shell then reports 128 + signal).
// Returns only if the signal does not end the process.
void dieBySignal(int signal);

}  // namespace pc
