#include "step_clock_timer.hpp"

#include <chrono>
#include <cstdint>

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;
// When step `steps` is due after the clock's base, to the nanosecond and without drift.
Clock::duration stepOffset(std::uint64_t steps) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(steps) / stepClock_hz));
}
// Further behind than this (the machine was suspended, the thread starved), the clock takes
// up its rate from now instead of racing through the missed steps.
constexpr auto catchUpLimit = std::chrono::milliseconds(250);

}  // namespace

TimerStepClock::TimerStepClock(Speaker& speaker, StepSignal& signal)
    : speaker_(speaker), signal_(signal), thread_([this] { run(); }) {}

TimerStepClock::~TimerStepClock() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    attention_.notify_all();
    thread_.join();
}

void TimerStepClock::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    attention_.notify_all();
}

void TimerStepClock::run() {
    std::unique_lock lock(mutex_);
    Clock::time_point base = Clock::now();
    std::uint64_t steps = 0;  // steps run since `base`
    while (!stop_) {
        if (!speaker_.clockRunning()) {
            // While the program has the clock stopped there is nothing to time, so the thread
            // sleeps until the host tells it the clock may have started: a waiting page costs
            // no wakeups. Time passes for the speaker with its clock stopped too: the steps
            // that fell due meanwhile are run together, unless that was long ago.
            attention_.wait(lock, [this] { return stop_ || woken_; });
            woken_ = false;
            if (stop_) break;
            lock.unlock();
            const Clock::time_point now = Clock::now();
            if (now - base - stepOffset(steps) > catchUpLimit) {
                base = now;
                steps = 0;
            }
            while (base + stepOffset(steps) <= now) {
                // Started meanwhile: its steps are timed from now, not rushed through.
                if (speaker_.clockRunning()) {
                    base = now;
                    steps = 0;
                    break;
                }
                speaker_.runStep();
                ++steps;
            }
            signal_.passed();
            lock.lock();
            continue;
        }
        const Clock::time_point due = base + stepOffset(steps);
        if (attention_.wait_until(lock, due, [this] { return stop_; })) break;
        if (Clock::now() - due > catchUpLimit) {
            base = Clock::now();
            steps = 0;
        }
        lock.unlock();
        speaker_.runStep();
        signal_.passed();
        lock.lock();
        ++steps;
    }
}

}  // namespace pc
