#pragma once
// Tells a waiting program thread that the step clock moved on, whichever thread runs it
// (the sound device's callback or the silent timer).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace pc {

class StepSignal {
public:
    // The clock passed one or more step boundaries. Called from the clock's thread.
    void passed() {
        {
            std::lock_guard lock(mutex_);
            ++count_;
        }
        changed_.notify_all();
    }

    // Blocks until the clock passes a boundary after this call, or `timeout_ms` went by.
    // Returns whether a boundary passed.
    bool waitForNext(int timeout_ms) {
        std::unique_lock lock(mutex_);
        const std::uint64_t seen = count_;
        return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return count_ != seen; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t count_ = 0;
};

}  // namespace pc
