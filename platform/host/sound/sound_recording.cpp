#include "sound_recording.hpp"

namespace pc {

SoundRecording::SoundRecording(const std::filesystem::path& path) : wav_(path, sampleRate_hz) {}

void SoundRecording::attach(Speaker& speaker) { stream_ = std::make_unique<SpeakerStream>(speaker, sampleRate_hz); }

void SoundRecording::apply(const SpeakerEvent& event) {
    if (stream_) stream_->heard(event);
}

void SoundRecording::runStep() {
    // Rendering to the next step's start runs exactly the one step due now.
    const std::uint64_t end_samples = stream_->stepStartSample(stream_->stepsRun() + 1);
    buffer_.resize(static_cast<std::size_t>(end_samples - stream_->samplesRendered()));
    stream_->fill(buffer_.data(), buffer_.size());
    wav_.append(buffer_.data(), buffer_.size());
}

bool SoundRecording::finish() { return wav_.close(); }

}  // namespace pc
