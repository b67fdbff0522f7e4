/*
 * Adds the local hours, minutes and seconds to the current fraction, so 01:02:03.5 gives 3723.5.
 */
#include "local_clock.hpp"

#include <chrono>
#include <ctime>

namespace pc {

double localSecondsSinceMidnight() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Taken from the same clock reading, so the fraction belongs to these seconds.
    const double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace pc
