#pragma once
// The speaker as a stream of samples: whoever needs sound (the sound device's callback, or the
// headless host recording virtual time) asks for samples, and the step clock runs inside the
// request, each step at its own sample, so tones a step sets start and stop exactly there and
// the clock keeps the samples' time.
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "platform/speaker.hpp"
#include "step_schedule.hpp"
#include "step_signal.hpp"
#include "tone_synth.hpp"

namespace pc {

class SpeakerStream final : public SpeakerListener {
public:
    // `signal` hears of every fill() that ran a step, for a program thread waiting on them.
    SpeakerStream(Speaker& speaker, int sampleRate_hz, StepSignal& signal);
    // A stream whose steps nobody waits on from another thread (virtual time).
    SpeakerStream(Speaker& speaker, int sampleRate_hz);

    // Hears the speaker's events. Safe from any thread: from the steps inside fill() and from
    // the program thread (a bell, a tone set outside a tune); the latter sound from the next
    // sample rendered.
    void heard(const SpeakerEvent& event) override;

    // Renders the next `count` mono samples in -1..1, running every step of the clock whose
    // start falls on them just before its first sample. Called from one thread at a time.
    void fill(float* out, std::size_t count);

    // The sample (from the stream's start) at which step `step` (from 0) begins.
    std::uint64_t stepStartSample(std::uint64_t step) const { return schedule_.stepStartSample(step); }
    // Steps run so far (the speaker's step count, when the stream runs all its steps).
    std::uint64_t stepsRun() const { return nextStep_; }
    std::uint64_t samplesRendered() const { return position_samples_; }
    int sampleRate_hz() const { return schedule_.sampleRate_hz(); }

private:
    Speaker& speaker_;
    StepSignal* signal_;  // none when nobody waits
    StepSchedule schedule_;
    std::mutex synthMutex_;  // taken after the speaker's own lock, never before it
    ToneSynth synth_;
    std::uint64_t position_samples_ = 0;
    std::uint64_t nextStep_ = 0;
};

}  // namespace pc
