#pragma once
// Where the speaker's step clock falls in a stream of samples. The clock ticks at
// 1193180 / 2048 Hz, which no sample rate divides, so each step starts at the first sample
// at or after its exact time; counting from the exact time keeps the rate exact over any
// length of play, with no drift from rounding.
#include <cstdint>

namespace pc {

class StepSchedule {
public:
    explicit StepSchedule(int sampleRate_hz);

    // The sample (counted from 0) at which step `step` (counted from 0) begins:
    // ceil(step * 2048 * sampleRate_hz / 1193180).
    std::uint64_t stepStartSample(std::uint64_t step) const;
    int sampleRate_hz() const { return sampleRate_hz_; }

private:
    int sampleRate_hz_;
};

}  // namespace pc
