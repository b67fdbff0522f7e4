/*
 * Alternates speaker steps with stretches of rendered sound, the sample position deciding which
 * comes next. Events a step raises return through heard() and shape the stretch rendered after it.
 */
#include "speaker_stream.hpp"

#include <algorithm>

namespace pc {

SpeakerStream::SpeakerStream(Speaker& speaker, int sampleRate_hz, StepSignal& signal)
    : speaker_(speaker), signal_(&signal), schedule_(sampleRate_hz), synth_(sampleRate_hz) {}

SpeakerStream::SpeakerStream(Speaker& speaker, int sampleRate_hz)
    : speaker_(speaker), signal_(nullptr), schedule_(sampleRate_hz), synth_(sampleRate_hz) {}

void SpeakerStream::heard(const SpeakerEvent& event) {
    std::lock_guard lock(synthMutex_);
    switch (event.kind) {
        case SpeakerEvent::Kind::tone: synth_.setTone(event.hz); break;
        case SpeakerEvent::Kind::off: synth_.setTone(0); break;
        case SpeakerEvent::Kind::bell: synth_.ringBell(); break;
    }
}

void SpeakerStream::fill(float* out, std::size_t count) {
    bool stepped = false;
    std::size_t done = 0;
    // A step due exactly at the end of this request is left for the next fill().
    while (done < count) {
        // At 48000 Hz step 1 falls at 82.39, rounded up to 83, so samples 0 to 82 follow step 0.
        const std::uint64_t stepAt = schedule_.stepStartSample(nextStep_);
        if (stepAt <= position_samples_) {
            // The step runs with the synth free: what it sounds comes back through heard().
            speaker_.runStep();
            ++nextStep_;
            stepped = true;
            continue;
        }
        const std::size_t run =
            static_cast<std::size_t>(std::min<std::uint64_t>(count - done, stepAt - position_samples_));
        {
            std::lock_guard lock(synthMutex_);
            synth_.render(out + done, run);
        }
        done += run;
        position_samples_ += run;
    }
    // However many steps ran, waiters get one signal, after the whole request is rendered.
    if (stepped && signal_) signal_->passed();
}

}  // namespace pc
