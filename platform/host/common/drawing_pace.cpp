/*
 * Adds the owed microseconds to a running deadline, which after a stall restarts from greatestLag
 * before now.
 */
#include "drawing_pace.hpp"

namespace pc {

DrawingPace::Clock::time_point DrawingPace::due(Clock::time_point now) {
    if (now - due_ > greatestLag) due_ = now - greatestLag;
    due_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::micro>(owed_us_));
    owed_us_ = 0;
    return due_;
}

}  // namespace pc
