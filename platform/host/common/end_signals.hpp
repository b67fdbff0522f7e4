#pragma once
// The signals that ask an interactive run to end from outside (SIGTERM, SIGHUP, SIGINT,
// SIGQUIT), caught so that the host can put the display, the sound and its own state back
// before the run dies by the same signal. A second one before the first was taken ends the
// process at once by its default action.
#include <functional>
#include <thread>

namespace pc {

class EndSignals {
public:
    // Installs the handlers; only one may exist at a time. `wake`, when given, is called on a
    // thread of its own (all signals blocked there) once a signal came, so that a host asleep
    // on input no signal interrupts (a window's event wait) learns of it at once.
    explicit EndSignals(std::function<void()> wake = {});
    // Puts back the handlers found.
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
