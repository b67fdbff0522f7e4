#pragma once
// The script player: input from a script, in virtual time. Time passes while the program
// waits on the speaker and while it draws on the graphics screen; polls cost nothing. It
// writes no files: what the run shows (speaker events, steps, snaps, the end) goes to its
// observer, which may keep it (the run recorder) or not.
#include <cstdint>
#include <vector>

#include "common/input_feed.hpp"
#include "platform/host.hpp"
#include "platform/speaker.hpp"
#include "run_observer.hpp"
#include "script.hpp"

namespace pc {

class ScriptPlayer : public Host, private SpeakerListener {
public:
    // `clockStart_s` is the time of day at the start of the run, in seconds since midnight.
    // `observer`, when given, stays the caller's and must outlive the host.
    explicit ScriptPlayer(script::ParseResult script, long clockStart_s = 0, RunObserver* observer = nullptr);

    // Hears the speaker, and tells the observer of the console.
    void attach(Console& console) override;

    void inputQuery(Console& console, InputQueryKind kind) override;
    void speakerWait(Console& console) override;
    void drawingTime(Console& console, double time_us) override;
    double secondsSinceMidnight() override;
    // Plays out what the program left queued, in virtual time, then tells the observer.
    void finish(Console& console, const ProgramEnd& how) override;
    // The observer's first file that could not be written.
    std::optional<std::string> writeFailure() const override;

private:
    void heard(const SpeakerEvent& event) override;
    void perform(Console& console, const script::Command& command);
    // Virtual time moves on by one step of the speaker's clock.
    void runStep(Speaker& speaker);
    // Virtual time moves on by `units`; the speaker's clock runs the steps it passes.
    void passTime(Speaker& speaker, std::int64_t units);
    // The run's time in units (see script_player.cpp) since it started.
    std::int64_t runTime(const Speaker& speaker) const;
    // The part of an input query of a hold or a keyboard click: false when neither holds the
    // button down.
    bool serveHold(Console& console);
    void completeRelease(Console& console);

    script::Script script_;
    long clockStart_s_;
    RunObserver* observer_;
    RunObserver quiet_;  // stands in when nobody observes: runs each step, keeps nothing
    InputFeed input_;    // the script's input lines into the devices, each applied as it is carried out
    bool releasePending_ = false;
    std::uint64_t clickReads_ = 0;  // the mouse's read count when the click pressed
    int idleLeft_ = 0;
    std::int64_t sinceStep_ = 0;      // time passed since the clock's last step, in units
    std::int64_t lastQueryTime_ = 0;  // the run's time at the previous input query
    bool holdDown_ = false;
    std::int64_t holdEnds_ = 0;  // the run's time at which the hold's button comes up
    std::uint8_t locks_ = 0;
    Console* console_ = nullptr;
};

}  // namespace pc
