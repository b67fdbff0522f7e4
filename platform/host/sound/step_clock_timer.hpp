#pragma once
// The step clock without sound: a thread runs the speaker's steps at 1193180 / 2048 Hz on
// the host's steady clock. Used when there is no sound device or the sound is muted.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/speaker.hpp"
#include "step_signal.hpp"

namespace pc {

class TimerStepClock {
public:
    // Starts the thread; it runs steps while the speaker's clock is started.
    TimerStepClock(Speaker& speaker, StepSignal& signal);
    // Stops and joins the thread.
    ~TimerStepClock();
    TimerStepClock(const TimerStepClock&) = delete;
    TimerStepClock& operator=(const TimerStepClock&) = delete;

    // The speaker's clock may have been started: look now. While it is stopped the thread
    // looks at nothing else, so every host call that may follow a start must wake it.
    void wake();

private:
    void run();

    Speaker& speaker_;
    StepSignal& signal_;
    std::mutex mutex_;
    std::condition_variable attention_;  // stop, or wake
    bool stop_ = false;
    bool woken_ = false;
    std::thread thread_;
};

}  // namespace pc
