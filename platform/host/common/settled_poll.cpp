/*
 * Picks each poll's sleep from the run of quiet polls before it: none for the first 3, 5 ms up to
 * the 50th, then 100 ms or no limit.
 */
#include "settled_poll.hpp"

#include <algorithm>

namespace pc {

int SettledPoll::sleepFor(bool busy, std::optional<Clock::time_point> deadline, Clock::time_point now) const {
    if (quietPolls_ < quietPollsBeforeSleep) return 0;
    int sleep_ms =
        quietPolls_ < quietPollsBeforeSettled ? shortSleep_ms : (busy || timeRead_ ? timedSleep_ms : noLimit);
    if (deadline) {
        // Rounded up: waking a little before what is due would only make another poll.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now).count();
        const int left_ms = static_cast<int>(std::clamp<long long>(left, 0, timedSleep_ms));
        // noLimit is -1, so std::min would wrongly prefer it to a deadline.
        sleep_ms = sleep_ms == noLimit ? left_ms : std::min(sleep_ms, left_ms);
    }
    return sleep_ms;
}

void SettledPoll::polled(bool active) {
    quietPolls_ = active ? 0 : std::min(quietPolls_ + 1, quietPollsBeforeSettled);
    timeRead_ = false;
}

}  // namespace pc
