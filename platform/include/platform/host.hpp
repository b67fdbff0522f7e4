#pragma once
// The one boundary between the console and the machine it runs on. A backend (window,
// terminal, headless script) implements it; the devices never see it.
#include <optional>
#include <string>

#include "platform/errors.hpp"

namespace pc {

class Console;

// What an input query is for: a mouse request, or a keyboard read, peek or line input's key.
enum class InputQueryKind { mouse, keyboard };

class Host {
public:
    virtual ~Host() = default;

    // The console is built and the program about to start: hook the host's outputs
    // (sound, printer) into its devices.
    virtual void attach(Console&) {}

    // Every input query of the program comes here first (any mouse request that reads state
    // or counters, any keyboard read or peek, each key line input reads): deliver waiting
    // input into the devices and show what changed. A host may sleep briefly when nothing
    // happens, so that a polling loop does not spin a core. `kind` says what the program is
    // reading. May throw ProgramEnd.
    virtual void inputQuery(Console& console, InputQueryKind kind) = 0;

    // The program waits on the speaker (a tune's foreground wait, a bell): let the step clock
    // run on (at least one step, or until the clock has stopped). May throw ProgramEnd.
    virtual void speakerWait(Console& console) = 0;

    // The program waits on something outside the console (a print job on its way to the
    // spool): keep the picture live and take input as while the program polls, sleeping at
    // most `max_ms`. May throw ProgramEnd (the window closed, an end signal).
    virtual void waitOutside(Console& console, int max_ms);

    // A drawing call of the graphics screen took `time_us` on the machine (drawing_costs.hpp):
    // let that much time pass, in real time or virtual time, showing the page as it builds.
    // Called after the call has drawn. May throw ProgramEnd.
    virtual void drawingTime(Console&, double time_us) { (void)time_us; }

    // The display mode changed; a window may resize its picture.
    virtual void modeChanged(Console&) {}

    // A short note for the player from outside the program ("printed to FILE"): shown for a
    // moment where the host has room beside the page (the window's title), or not at all; the
    // launcher says on standard error at the end what the player must know.
    virtual void note(const std::string& text) { (void)text; }

    // Time of day in seconds since midnight.
    virtual double secondsSinceMidnight() = 0;

    // The run is over: play out what sound is queued (the speaker's clock runs on after the
    // program until its handler stops it; in the host's own time, cut short only when the
    // host itself was closed), then stop the clock, write what the host keeps and restore
    // the host's own state. Called once, outside the program, before the console is
    // destroyed.
    virtual void finish(Console&, const ProgramEnd& how) { (void)how; }

    // After finish: the first of the host's own output files that could not be written
    // ("PATH: WHY"), which makes the run's exit status tell of it. None for a host that
    // writes no files of its own.
    virtual std::optional<std::string> writeFailure() const { return std::nullopt; }
};

}  // namespace pc
