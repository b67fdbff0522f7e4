#pragma once
// The speaker's sound as samples: the square wave the PC timer makes for a requested
// frequency (1193180 / (1193180 div f) Hz), band-limited so nothing aliases, silent for
// rests and gaps, and the console bell's short beep of its own.
//
// A host calls setTone at the sample where a step clock entry begins and render for the
// samples up to the next step, so tones start and stop on the step boundary to the sample.
#include <cstddef>
#include <memory>

namespace pc {

class ToneSynth {
public:
    explicit ToneSynth(int sampleRate_hz);
    ~ToneSynth();
    ToneSynth(const ToneSynth&) = delete;
    ToneSynth& operator=(const ToneSynth&) = delete;

    // From the next sample on, the speaker sounds `requested_hz` (0: silence).
    void setTone(int requested_hz);
    // Starts the console bell's beep, mixed over whatever else sounds.
    void ringBell();
    // Renders the next `count` mono samples in -1..1.
    void render(float* out, std::size_t count);
    int sampleRate_hz() const { return sampleRate_hz_; }

private:
    struct State;
    int sampleRate_hz_;
    std::unique_ptr<State> state_;
};

}  // namespace pc
