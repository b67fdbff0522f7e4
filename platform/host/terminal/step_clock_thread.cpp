/*
 * Runs the speaker's steps on a thread of its own at a steady rate and lets other threads sleep
 * until a step has passed. One mutex and condition variable serve both the stop request and the
 * step notices.
 */
#include "step_clock_thread.hpp"

#include <chrono>

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;
const auto stepPeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / stepClock_hz));
// Behind by more than this (the process was stopped, the machine slept), the clock starts
// afresh instead of racing through a tune.
constexpr int catchUpLimit_steps = 32;

}  // namespace

StepClockThread::StepClockThread(Speaker& speaker) : speaker_(speaker), thread_([this] { run(); }) {}

StepClockThread::~StepClockThread() {
    {
        // Set under the mutex so that run() cannot miss the notice between testing stopping_ and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stepped_.notify_all();
    thread_.join();
}

void StepClockThread::run() {
    auto due = Clock::now() + stepPeriod;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (stepped_.wait_until(lock, due, [this] { return stopping_; })) break;
        // Steps run without the mutex, so waiters and the destructor are not held up by them.
        lock.unlock();
        int ran = 0;
        const auto now = Clock::now();
        while (due <= now && ran < catchUpLimit_steps) {
            speaker_.runStep();
            // Advancing from the due time, not from now, keeps late wakeups from adding up.
            due += stepPeriod;
            ++ran;
        }
        // Still behind after 32 steps, the rest are dropped: 100 steps late runs 32 and skips the
        // others.
        if (due <= now) due = now + stepPeriod;
        // Retaking the mutex before notifying keeps a waiter that has just tested its condition
        // from missing this step.
        lock.lock();
        stepped_.notify_all();
    }
}

void StepClockThread::waitForStepAfter(std::uint64_t stepCount, int limit_ms) {
    std::unique_lock lock(mutex_);
    // Returns at once if the count has already passed stepCount. The limit can also end the wait,
    // and nothing tells the caller which it was.
    stepped_.wait_for(lock, std::chrono::milliseconds(limit_ms), [&] {
        return stopping_ || speaker_.stepCount() > stepCount || !speaker_.clockRunning();
    });
}

}  // namespace pc
