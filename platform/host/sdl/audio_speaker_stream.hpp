#pragma once
// The speaker as a stream of samples: the sound device's callback asks for samples, and the
// step clock runs inside it, each step at its own sample, so tones a step sets start and stop
// exactly there and the clock keeps the device's time.
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "audio_step_schedule.hpp"
#include "audio_step_signal.hpp"
#include "platform/speaker.hpp"
#include "platform/tone_synth.hpp"

namespace pc {

class SpeakerStream {
public:
    SpeakerStream(Speaker& speaker, int sampleRate_hz, StepSignal& signal);

    // The speaker's event sink. Safe from any thread: from the steps inside fill() and from
    // the program thread (a bell, a tone set outside a tune); the latter sound from the next
    // sample rendered.
    void apply(const SpeakerEvent& event);

    // Renders the next `count` mono samples in -1..1, running every step of the clock whose
    // start falls on them just before its first sample. Called from the sound device's thread.
    void fill(float* out, std::size_t count);

    std::uint64_t samplesRendered() const { return position_samples_; }
    int sampleRate_hz() const { return schedule_.sampleRate_hz(); }

private:
    Speaker& speaker_;
    StepSignal& signal_;
    StepSchedule schedule_;
    std::mutex synthMutex_;  // taken after the speaker's own lock, never before it
    ToneSynth synth_;
    std::uint64_t position_samples_ = 0;
    std::uint64_t nextStep_ = 0;
};

}  // namespace pc
