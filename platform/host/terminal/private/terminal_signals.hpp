#pragma once
// The signals a program in a terminal gets, caught so that every end puts the terminal back.
//
// SIGTERM, SIGHUP, SIGINT and SIGQUIT ask the host to end the program (which then dies by
// the same signal), as every host's end signals do (common/end_signals.hpp): a second one, or
// a run still held a moment later (a write to a terminal that stopped reading), ends it by
// that signal at once, with the terminal put back as far as it can be without waiting.
// SIGWINCH says the size changed; SIGTSTP asks for a pause (the host leaves its modes, stops,
// and enters them again on SIGCONT). A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) puts
// the terminal back and then takes its usual course. Each caught signal also makes wakeFd() readable, so a poll()
// wakes.
#include <optional>

#include "common/end_signals.hpp"

namespace pc {

struct SignalRequests {
    bool end = false;   // stays true once asked
    int endSignal = 0;  // the signal that asked
    bool resized = false;
    bool pause = false;
};

class TerminalSignals {
public:
    // Installs the handlers; only one may exist at a time.
    TerminalSignals();
    // Puts the handlers back as they were.
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // Readable while a signal is waiting to be taken.
    int wakeFd() const;
    // What the signals since the last call ask for (end stays set once asked).
    SignalRequests take();
    // Whether an end was asked for, without taking anything.
    bool endAsked() const;

private:
    std::optional<EndSignals> ends_;
};

}  // namespace pc
