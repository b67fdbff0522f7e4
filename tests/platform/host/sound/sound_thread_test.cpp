// The sound device's callback fills the stream on a thread of its own while the program sounds
// tones, rings the bell and starts and stops the clock, as a tune player does. The checks here
// hold on any build; under the tsan preset ThreadSanitizer also sees every access the two
// threads share (a window in CI has no sound device, so only this test runs the two together).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sound/speaker_stream.hpp"
#include "sound/step_signal.hpp"

namespace pc {
namespace {

TEST(SoundThread, FillsWhileTheProgramPlaysAndHoldsTheClock) {
    Speaker speaker;
    StepSignal signal;
    SpeakerStream stream(speaker, 48000, signal);
    speaker.setListener(&stream);

    std::atomic<bool> stop{false};
    std::thread device([&] {
        std::vector<float> buffer(512);  // the window's device buffer
        while (!stop) stream.fill(buffer.data(), buffer.size());
    });

    constexpr int rounds = 40, notesPerRound = 6;
    // What the step handler reads and writes, changed by the program only with the clock held.
    int notesPlayed = 0;
    int pitch_hz = 0;
    for (int round = 0; round < rounds; ++round) {
        {
            auto hold = speaker.holdClock();
            notesPlayed = 0;
            pitch_hz = 200 + 10 * round;
            speaker.startClock([&] {
                speaker.sound(pitch_hz + notesPlayed);
                if (++notesPlayed == notesPerRound) {
                    speaker.off();
                    speaker.stopClock();
                }
            });
        }
        speaker.bell();  // from the program, between the steps
        for (int waits = 0; speaker.clockRunning() && waits < 1000; ++waits) signal.waitForNext(10);
        ASSERT_FALSE(speaker.clockRunning()) << "round " << round << " never ended";
        auto hold = speaker.holdClock();
        ASSERT_EQ(notesPlayed, notesPerRound) << "round " << round;
    }

    stop = true;
    device.join();
    speaker.setListener(nullptr);
    // The stream ran every step the speaker counted, the ones with the clock stopped too.
    EXPECT_EQ(stream.stepsRun(), speaker.stepCount());
}

}  // namespace
}  // namespace pc
