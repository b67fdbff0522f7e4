#include "step_schedule.hpp"

namespace pc {

namespace {
constexpr std::uint64_t pitClock_ticks_per_s = 1193180;
constexpr std::uint64_t ticksPerStep = 2048;
}  // namespace

StepSchedule::StepSchedule(int sampleRate_hz) : sampleRate_hz_(sampleRate_hz) {}

std::uint64_t StepSchedule::stepStartSample(std::uint64_t step) const {
    // In whole numbers: 64 bits hold this product for thousands of years of steps.
    const std::uint64_t scaled = step * ticksPerStep * static_cast<std::uint64_t>(sampleRate_hz_);
    return (scaled + pitClock_ticks_per_s - 1) / pitClock_ticks_per_s;
}

}  // namespace pc
