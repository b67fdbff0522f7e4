#pragma once
// The run's sound as a WAV file, rendered in virtual time. The headless host runs every step
// of the speaker's clock through here: the step runs at its own sample, then the samples up
// to the next step's start are rendered, so a tone a step sets starts and stops exactly on
// the step's sample, as in the window host's sound.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/speaker.hpp"
#include "speaker_stream.hpp"
#include "wav_file.hpp"

namespace pc {

class SoundRecording {
public:
    static constexpr int sampleRate_hz = 48000;

    // Creates the file at `path`; isOpen() tells whether it could.
    explicit SoundRecording(const std::filesystem::path& path);

    bool isOpen() const { return wav_.isOpen(); }
    // Nothing failed so far; else the first failure in the system's words.
    bool ok() const { return wav_.ok(); }
    std::string why() const { return wav_.why(); }

    // Starts listening to `speaker`, whose clock has not yet run a step.
    void attach(Speaker& speaker);

    // A speaker event, sounding from the next sample rendered.
    void apply(const SpeakerEvent& event);

    // Runs the speaker's next step and renders the sound up to the start of the step after it.
    void runStep();

    // Ends the file where the run's last step ends and closes it; false when it could not be
    // written whole.
    bool finish();

private:
    WavFile wav_;
    std::unique_ptr<SpeakerStream> stream_;
    std::vector<float> buffer_;
};

}  // namespace pc
