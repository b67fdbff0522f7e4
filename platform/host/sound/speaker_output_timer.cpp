// The speaker's output in a build without a sound device library: the step clock on the
// silent timer thread, the same rate and the same waits as with a device, and no sound.
#include "speaker_output.hpp"

#include "step_clock_timer.hpp"

namespace pc {

struct SpeakerOutput::SoundDevice {};

void nameSpeakerSound(const std::string&) {}

SpeakerOutput::SpeakerOutput(Speaker& speaker, bool, const SoundDeviceSettings&) : speaker_(speaker) {
    speaker_.setListener(nullptr);
    timer_ = std::make_unique<TimerStepClock>(speaker_, signal_);
}

SpeakerOutput::~SpeakerOutput() {
    timer_.reset();
    speaker_.setListener(nullptr);
}

bool SpeakerOutput::deviceOpen() const { return false; }

int SpeakerOutput::sampleRate_hz() const { return 0; }

void SpeakerOutput::clockMayHaveStarted() { timer_->wake(); }

void SpeakerOutput::drain() {}

}  // namespace pc
