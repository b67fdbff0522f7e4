#pragma once
// The speaker's sound and step clock for an interactive host: through the host's sound device
// when one opens (the clock then runs inside the device's callback, to the sample), otherwise,
// or when muted, on a silent timer thread at the same rate. Opening quietly falls back: a
// machine without sound plays in silence and prints nothing about it. Two variants build it:
// speaker_output_sdl.cpp (SDL2's sound device) and speaker_output_timer.cpp (the timer only,
// for a build without SDL2); speaker_output.cpp holds what they share.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "step_signal.hpp"
#include "platform/speaker.hpp"

namespace pc {

class SpeakerStream;
class TimerStepClock;

// The name the sound server lists the program's sound under, as application and stream
// (SDL's own is "Audio Stream"). Takes effect for devices opened after it.
void nameSpeakerSound(const std::string& name);

class SpeakerOutput {
public:
    // Becomes `speaker`'s listener (none while silent) and starts running its step clock.
    SpeakerOutput(Speaker& speaker, bool mute);
    // Stops the clock's thread or device and leaves the speaker with no listener.
    ~SpeakerOutput();
    SpeakerOutput(const SpeakerOutput&) = delete;
    SpeakerOutput& operator=(const SpeakerOutput&) = delete;

    // Whether sound reaches a device (false: muted or none could be opened).
    bool audible() const { return device_ != 0; }
    // The device's sample rate, 0 when silent.
    int sampleRate_hz() const;

    // Blocks until the clock has passed another step boundary (whether or not the speaker's
    // clock is started), or `timeout_ms` went by. Returns whether one passed.
    bool waitForStep(int timeout_ms) { return signal_.waitForNext(timeout_ms); }

    // The program may have started the speaker's clock: a silent timer that sleeps while the
    // clock is stopped takes it up now rather than at its next look. Cheap; call it freely.
    void clockMayHaveStarted();

    // Plays out what the program left queued, in real time: waits while the speaker's clock
    // runs (its handler stops it when the queue is empty), calling `keepGoing` every few
    // milliseconds; stops early when that returns false, or after a minute.
    void playOut(const std::function<bool()>& keepGoing);

    // Waits while samples already handed to the device are still to be heard, so that a
    // note ending at the program's end is not cut off.
    void drain();

private:
    Speaker& speaker_;
    StepSignal signal_;
    std::uint32_t device_ = 0;
    int deviceBuffer_samples_ = 0;
    std::unique_ptr<SpeakerStream> stream_;
    std::unique_ptr<TimerStepClock> timer_;
};

}  // namespace pc
