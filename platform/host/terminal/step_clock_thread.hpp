#pragma once
// Runs the speaker's step clock at 1193180 / 2048 Hz (a step every 1.716 ms) on a thread
// of its own, by the steady clock: a late wake-up runs the steps it missed, up to a limit.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/speaker.hpp"

namespace pc {

class StepClockThread {
public:
    // Starts the thread; it calls speaker.runStep() once a step from now on.
    explicit StepClockThread(Speaker& speaker);
    // Stops the thread and waits for it.
    ~StepClockThread();
    StepClockThread(const StepClockThread&) = delete;
    StepClockThread& operator=(const StepClockThread&) = delete;

    // Sleeps until the speaker's step count has passed `stepCount`, the clock has stopped, or
    // `limit_ms` have gone by.
    void waitForStepAfter(std::uint64_t stepCount, int limit_ms);

private:
    void run();

    Speaker& speaker_;
    std::mutex mutex_;
    std::condition_variable stepped_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace pc
