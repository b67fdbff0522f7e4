#pragma once
// What the script player shows of a run to whoever keeps it: the console once it is built,
// every input query, every speaker event, every step of the speaker's clock, each snap the
// script asks for and the run's end. The run recorder writes them to files; a test may keep them in memory.
#include <optional>
#include <string>

#include "platform/errors.hpp"
#include "platform/host.hpp"
#include "platform/speaker.hpp"

namespace pc {

class Console;

class RunObserver {
public:
    virtual ~RunObserver() = default;

    // The console is built and the program about to start (the host's attach).
    virtual void attached(Console&) {}
    // An input query of the program, before the host serves it; `runTime_s` is the virtual
    // time since the run started.
    virtual void queried(Console&, InputQueryKind kind, double runTime_s) { (void)kind, (void)runTime_s; }
    // A tone, off or bell, as the speaker made it.
    virtual void heard(const SpeakerEvent&) {}
    // Virtual time has reached the speaker's next step: run it. A recording runs it inside
    // its own rendering, so the step sounds at its own sample.
    virtual void stepDue(Speaker& speaker) { speaker.runStep(); }
    // The script's `snap NAME`: the screen of the current mode as the program left it.
    virtual void snapped(Console&, const std::string& name) { (void)name; }
    // The run is over and its leftover sound played out; the console still holds the last
    // screen.
    virtual void finished(Console&, const ProgramEnd& how) { (void)how; }
    // After finished: the first file of the run that could not be written ("PATH: WHY").
    virtual std::optional<std::string> writeFailure() const { return std::nullopt; }
};

}  // namespace pc
