#include "platform/speaker.hpp"

namespace pc {

double speakerTone_hz(int requested_hz) {
    if (requested_hz <= 0) return 0.0;
    const long divisor = static_cast<long>(pitClock_hz) / requested_hz;
    if (divisor <= 0) return 0.0;
    return pitClock_hz / static_cast<double>(divisor);
}

void Speaker::emit(SpeakerEvent::Kind kind, int hz) {
    if (listener_) listener_->heard({kind, steps_, hz});
}

void Speaker::sound(int hz) {
    auto hold = holdClock();
    hz_ = hz > 0 ? hz : 0;
    emit(SpeakerEvent::Kind::tone, hz_);
}

void Speaker::off() {
    auto hold = holdClock();
    hz_ = 0;
    emit(SpeakerEvent::Kind::off, 0);
}

void Speaker::bell() {
    auto hold = holdClock();
    emit(SpeakerEvent::Kind::bell, 0);
}

void Speaker::startClock(StepHandler handler) {
    auto hold = holdClock();
    // A handler that starts the clock anew is still running: its successor waits beside it.
    if (inHandler_) {
        nextHandler_ = std::move(handler);
    } else {
        handler_ = std::move(handler);
    }
    running_ = true;
}

void Speaker::stopClock() {
    auto hold = holdClock();
    running_ = false;
}

bool Speaker::clockRunning() const {
    auto hold = holdClock();
    return running_;
}

bool Speaker::runStep() {
    auto hold = holdClock();
    // Time passes whether or not the clock is started.
    const bool ran = running_;
    if (ran && handler_) {
        // Run in place, not copied (a copy a step costs more than the step): a handler
        // that starts the clock with another one has it put in its place once it returns.
        struct Returned {
            Speaker& speaker;
            ~Returned() {
                speaker.inHandler_ = false;
                if (speaker.nextHandler_) {
                    speaker.handler_ = std::move(*speaker.nextHandler_);
                    speaker.nextHandler_.reset();
                }
            }
        } returned{*this};
        inHandler_ = true;
        handler_();
    }
    ++steps_;
    return ran;
}

std::uint64_t Speaker::stepCount() const {
    auto hold = holdClock();
    return steps_;
}

void Speaker::setListener(SpeakerListener* listener) {
    auto hold = holdClock();
    listener_ = listener;
}

int Speaker::currentHz() const {
    auto hold = holdClock();
    return hz_;
}

}  // namespace pc
