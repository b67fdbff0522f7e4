#pragma once
// Drawing at the pace of the machine in real time: the drawing-cost table says how long each
// drawing call takes; the host lets that time pass, so a page builds up as it did there.
#include <chrono>

namespace pc {

class DrawingPace {
public:
    using Clock = std::chrono::steady_clock;
    // Drawing time owed before the host stops to let real time catch up: short enough that
    // a page builds smoothly, long enough that a plot costs no more than an addition.
    static constexpr double slice_us = 2000.0;
    // The most that drawing may lag behind real time after a stall (the window dragged, the
    // machine busy) and still be caught up at full speed; beyond it the pace starts anew.
    static constexpr auto greatestLag = std::chrono::milliseconds(50);

    // The program polled or waited: the drawing that follows is timed from `now`.
    void restart(Clock::time_point now) {
        due_ = now;
        owed_us_ = 0;
    }
    // A drawing call took `time_us`. True once a slice or more is owed: then the host lets
    // time pass until due().
    bool add(double time_us) {
        owed_us_ += time_us;
        return owed_us_ >= slice_us;
    }
    // Whether drawing time is owed since the last restart.
    bool owing() const { return owed_us_ > 0; }
    // When the drawing so far is done in real time. Takes the owed time in.
    Clock::time_point due(Clock::time_point now);

private:
    Clock::time_point due_{};
    double owed_us_ = 0;
};

}  // namespace pc
