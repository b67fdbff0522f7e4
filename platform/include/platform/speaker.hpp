#pragma once
// The PC speaker and the step clock that drives a tune player.
//
// The speaker sounds a square wave of 1193180 / (1193180 div f) Hz, or nothing. The step
// clock runs at 1193180 / 2048 Hz and, while started, calls the program's step handler once
// a step. Which thread runs the steps is the host's business (an audio callback, a timer,
// or virtual time); the program holds the clock off while it changes what the handler reads.
//
// The handler owns what it reads, so the speaker keeps it alive on its own: when the program
// ends, its owner only lets go of it, the clock runs on, and the host's finish plays out
// what is still queued.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace pc {

constexpr double pitClock_hz = 1193180.0;
constexpr double stepClock_hz = pitClock_hz / 2048.0;

// The frequency the speaker really sounds for a requested one.
double speakerTone_hz(int requested_hz);

struct SpeakerEvent {
    enum class Kind { tone, off, bell };
    Kind kind = Kind::off;
    std::uint64_t step = 0;  // step count of the clock when it happened
    int hz = 0;              // requested frequency of a tone; 0 for silence
};

// Hears what the speaker does (the host's sound output or log): each tone, off and bell as
// it happens, with the clock held, on whichever thread made it (a step on the clock's
// thread, a bell or a tone outside a tune on the program's).
class SpeakerListener {
public:
    virtual void heard(const SpeakerEvent& event) = 0;

protected:
    ~SpeakerListener() = default;
};

class Speaker {
public:
    using StepHandler = std::function<void()>;

    // --- program side (also called from the step handler) ---
    // Starts sounding an entry of `hz` (0: silence); every call is an entry of its own.
    void sound(int hz);
    // The speaker off.
    void off();
    // The console bell (character 7 written to the console).
    void bell();

    // Starts the step clock with `handler`; while started it runs once a step. The speaker
    // keeps the handler (and whatever it holds) until another replaces it or the speaker goes.
    void startClock(StepHandler handler);
    // Stops the clock; may be called from the handler itself.
    void stopClock();
    bool clockRunning() const;
    // Holds the clock off while the program changes what the handler reads.
    std::unique_lock<std::recursive_mutex> holdClock() const {
        return oneThread_ ? std::unique_lock<std::recursive_mutex>() : std::unique_lock(mutex_);
    }

    // --- host side ---
    // Runs one step if the clock is started: the handler, then the step count goes up.
    // Returns whether a step ran.
    bool runStep();
    std::uint64_t stepCount() const;
    // Who hears the tone, off and bell events; nobody when null. The listener stays the
    // caller's and must outlive its place here.
    void setListener(SpeakerListener* listener);
    int currentHz() const;  // requested frequency now sounding, 0 for silence
    // The host runs every step on the program's own thread, from before the program starts
    // to its end (virtual time): then holding the clock needs no lock. Call before any other
    // thread could see the speaker.
    void keepToOneThread() { oneThread_ = true; }

private:
    void emit(SpeakerEvent::Kind kind, int hz);

    mutable std::recursive_mutex mutex_;
    bool oneThread_ = false;
    StepHandler handler_;
    bool inHandler_ = false;                  // handler_ is running a step
    std::optional<StepHandler> nextHandler_;  // started by the running handler
    bool running_ = false;
    std::uint64_t steps_ = 0;
    int hz_ = 0;
    SpeakerListener* listener_ = nullptr;
};

}  // namespace pc
