#include "speaker_output.hpp"

#include <chrono>

namespace pc {

namespace {

// Sound left queued at the end is played out for at most this long, looking this often.
constexpr auto playOutLimit = std::chrono::seconds(60);
constexpr int playOutLook_ms = 15;

}  // namespace

void SpeakerOutput::playOut(const std::function<bool()>& keepGoing) {
    const auto limit = std::chrono::steady_clock::now() + playOutLimit;
    while (speaker_.clockRunning() && std::chrono::steady_clock::now() < limit) {
        clockMayHaveStarted();
        waitForStep(playOutLook_ms);
        if (!keepGoing()) return;
    }
}

}  // namespace pc
