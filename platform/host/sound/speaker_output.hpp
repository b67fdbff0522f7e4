#pragma once
// The speaker's sound and step clock for an interactive host: through the host's sound device
// when one opens (the clock then runs inside the device's callback, to the sample), otherwise,
// or when muted, on a silent timer thread at the same rate. Opening quietly falls back: a
// machine without sound plays in silence and prints nothing about it. Two variants build it:
// speaker_output_sdl.cpp (SDL2's sound device) and speaker_output_timer.cpp (the timer only,
// for a build without SDL2); speaker_output.cpp holds what they share.
//
// An open sound device wakes the machine many times a second even when it plays nothing, so
// after a stretch of silence with the clock stopped the device is closed, and it is opened
// again for the next tone, bell or started clock. Nothing runs the steps meanwhile (with the
// clock stopped there is nothing to run); the stream and its tone carry over, so a tune
// started while the device is closed begins with its first step at the device's first sample
// and every note keeps its length in steps. A device that will not open again leaves the
// clock on the silent timer for a while before the next try.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/speaker.hpp"
#include "step_signal.hpp"

namespace pc {

class SpeakerStream;
class TimerStepClock;

// The name the sound server lists the program's sound under, as application and stream
// (SDL's own is "Audio Stream"). Takes effect for devices opened after it.
void nameSpeakerSound(const std::string& name);

// How the output keeps its sound device.
struct SoundDeviceSettings {
    // Silence this long, with the speaker's clock stopped, closes the device.
    std::chrono::milliseconds closeAfterSilence{1000};
    // A device that would not open again is next tried after this long: a sound server
    // restarted or a headset plugged in is heard again within a tune or two, and a machine
    // that lost its sound does not pay for a try at every note.
    std::chrono::milliseconds retryAfterFailure{10000};
    // SDL's stand-in drivers (dummy, disk) count as devices: for tests only.
    bool standInDrivers = false;
};

class SpeakerOutput {
public:
    // Becomes `speaker`'s listener (none while silent) and starts running its step clock.
    SpeakerOutput(Speaker& speaker, bool mute, const SoundDeviceSettings& settings = {});
    // Stops the clock's thread or device and leaves the speaker with no listener.
    ~SpeakerOutput();
    SpeakerOutput(const SpeakerOutput&) = delete;
    SpeakerOutput& operator=(const SpeakerOutput&) = delete;

    // Whether sound reaches a device (false: muted or none could be opened at the start).
    bool audible() const { return device_ != nullptr; }
    // Whether the sound device is open now (it closes after silence).
    bool deviceOpen() const;
    // The device's sample rate, 0 when silent.
    int sampleRate_hz() const;

    // Blocks until the clock has passed another step boundary (whether or not the speaker's
    // clock is started), or `timeout_ms` went by. Returns whether one passed.
    bool waitForStep(int timeout_ms) { return signal_.waitForNext(timeout_ms); }

    // The program may have started the speaker's clock: a silent timer that sleeps while the
    // clock is stopped takes it up now rather than at its next look, and a closed device
    // opens. Cheap; call it freely.
    void clockMayHaveStarted();

    // Plays out what the program left queued, in real time: waits while the speaker's clock
    // runs (its handler stops it when the queue is empty), calling `keepGoing` every few
    // milliseconds; stops early when that returns false, or after a minute.
    void playOut(const std::function<bool()>& keepGoing);

    // Waits while samples already handed to the device are still to be heard, so that a
    // note ending at the program's end is not cut off.
    void drain();

private:
    // The sound device, its keeper thread that closes and opens it, and the stream it plays
    // (speaker_output_sdl.cpp); none in silence.
    struct SoundDevice;

    Speaker& speaker_;
    StepSignal signal_;
    std::unique_ptr<SoundDevice> device_;
    std::unique_ptr<TimerStepClock> timer_;  // the clock when there is no device at all
};

}  // namespace pc
