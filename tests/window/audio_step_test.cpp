// The speaker's step clock in the sound stream and on the silent timer: exact rate, steps at
// their samples whatever the device's buffer size, tones starting where a step sets them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "sound/speaker_stream.hpp"
#include "sound/step_schedule.hpp"
#include "sound/speaker_output.hpp"
#include "sound/step_clock_timer.hpp"

namespace pc {
namespace {

TEST(StepSchedule, StepsFallOnTheFirstSampleAtOrAfterTheirTime) {
    const StepSchedule at48k(48000);
    EXPECT_EQ(at48k.stepStartSample(0), 0u);
    EXPECT_EQ(at48k.stepStartSample(1), 83u);      // 82.39 samples a step
    EXPECT_EQ(at48k.stepStartSample(582), 47950u);
    EXPECT_EQ(at48k.stepStartSample(583), 48033u);
    const StepSchedule at44k(44100);
    EXPECT_EQ(at44k.stepStartSample(1), 76u);      // 75.69 samples a step
}

TEST(StepSchedule, KeepsTheExactRateOverLongPlay) {
    // 596590 steps are exactly 1024 seconds of the PIT's clock: no sample of drift after them,
    // nor after a day of steps.
    EXPECT_EQ(StepSchedule(48000).stepStartSample(596590), 48000u * 1024);
    EXPECT_EQ(StepSchedule(44100).stepStartSample(596590), 44100u * 1024);
    EXPECT_EQ(StepSchedule(48000).stepStartSample(596590ull * 85), 48000ull * 1024 * 85);
}

// Renders `total` samples from a fresh stream in pieces of `piece` samples, with a clock
// whose step handler is `handler`.
struct StreamRun {
    std::vector<float> samples;
    int steps = 0;
};

StreamRun runStream(int rate_hz, std::size_t total, std::size_t piece,
                    const std::function<void(Speaker&, int step)>& handler) {
    Speaker speaker;
    StepSignal signal;
    SpeakerStream stream(speaker, rate_hz, signal);
    speaker.setListener(&stream);
    StreamRun run;
    speaker.startClock([&] { handler(speaker, run.steps++); });
    run.samples.resize(total);
    for (std::size_t done = 0; done < total; done += piece) stream.fill(run.samples.data() + done, std::min(piece, total - done));
    return run;
}

TEST(SpeakerStream, RunsTheClockAtItsRateWhateverTheBufferSize) {
    // A tune: a tone set by the clock's own steps, then silence, then another.
    auto tune = [](Speaker& speaker, int step) {
        if (step == 10) speaker.sound(440);
        if (step == 300) speaker.off();
        if (step == 400) speaker.sound(1000);
    };
    const StreamRun reference = runStream(48000, 48000, 48000, tune);
    EXPECT_EQ(reference.steps, 583);  // steps 0-582 begin within the first second
    for (std::size_t piece : {1u, 317u, 512u, 4096u}) {
        const StreamRun run = runStream(48000, 48000, piece, tune);
        EXPECT_EQ(run.steps, reference.steps) << piece;
        EXPECT_EQ(run.samples, reference.samples) << "buffers of " << piece << " samples";
    }
    EXPECT_EQ(runStream(44100, 441000, 441, tune).steps, 5827);  // ten seconds at 44.1 kHz
}

TEST(SpeakerStream, AToneSetByAStepSoundsFromThatStepsSample) {
    const StepSchedule schedule(48000);
    const StreamRun run = runStream(48000, 24000, 512, [](Speaker& speaker, int step) {
        if (step == 10) speaker.sound(1000);
        if (step == 100) speaker.off();
    });
    const std::size_t on = schedule.stepStartSample(10), off = schedule.stepStartSample(100);
    for (std::size_t i = 0; i < on; ++i) ASSERT_EQ(run.samples[i], 0.0f) << "sample " << i << " before the tone";
    // Within the first period of 1000 Hz (48 samples) the wave has begun.
    float loudest = 0;
    for (std::size_t i = on; i < on + 48; ++i) loudest = std::max(loudest, std::abs(run.samples[i]));
    EXPECT_GT(loudest, 0.05f);
    // The rest after the tone is silent once the edge has settled (a few milliseconds).
    for (std::size_t i = off + 480; i < run.samples.size(); ++i)
        ASSERT_LT(std::abs(run.samples[i]), 1e-3f) << "sample " << i << " in the rest";
}

TEST(SpeakerStream, SoundsTheProgramsOwnBellAndStopsWithTheClock) {
    Speaker speaker;
    StepSignal signal;
    SpeakerStream stream(speaker, 48000, signal);
    speaker.setListener(&stream);
    int steps = 0;
    speaker.startClock([&] {
        if (++steps == 20) speaker.stopClock();
    });
    std::vector<float> samples(4800);
    stream.fill(samples.data(), samples.size());
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(speaker.stepCount(), 59u);  // time goes on with the clock stopped: steps 0-58
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0f; }));
    speaker.bell();  // from the program, outside any step
    stream.fill(samples.data(), samples.size());
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](float s) { return std::abs(s) > 0.05f; }));
    EXPECT_EQ(steps, 20);
}

// Runs the clock until a handler has stopped it after `wanted` steps, waiting on the
// output's step signal; gives up after many waits rather than hanging the test.
int stepsUntilStopped(SpeakerOutput& output, Speaker& speaker, int wanted) {
    std::atomic<int> steps = 0;
    speaker.startClock([&] {
        if (++steps == wanted) speaker.stopClock();
    });
    output.clockMayHaveStarted();
    for (int waits = 0; speaker.clockRunning() && waits < 2000; ++waits) output.waitForStep(10);
    return steps;
}

TEST(SpeakerOutput, MutedTheClockRunsOnATimer) {
    Speaker speaker;
    SpeakerOutput output(speaker, true);
    EXPECT_FALSE(output.audible());
    EXPECT_EQ(output.sampleRate_hz(), 0);
    EXPECT_EQ(stepsUntilStopped(output, speaker, 30), 30);
    EXPECT_GE(speaker.stepCount(), 30u);
    // The clock can be started again after it stopped.
    EXPECT_EQ(stepsUntilStopped(output, speaker, 5), 5);
}

TEST(SpeakerOutput, PlaysOutTheQueueUntilTheClockStops) {
    Speaker speaker;
    SpeakerOutput output(speaker, true);
    std::atomic<int> steps = 0;
    speaker.startClock([&] {
        if (++steps == 40) speaker.stopClock();
    });
    int looks = 0;
    output.playOut([&] { return ++looks > 0; });
    EXPECT_FALSE(speaker.clockRunning());
    EXPECT_EQ(steps, 40);
    EXPECT_GT(looks, 0);  // the host was let in to keep its window live meanwhile

    // The host may cut the play-out short (the window was closed).
    speaker.startClock([] {});
    output.playOut([] { return false; });
    EXPECT_TRUE(speaker.clockRunning());
}

TEST(SpeakerOutput, WithTheClockStoppedTheTimerSleepsAndTimePassesWhenTheHostLooks) {
    Speaker speaker;
    SpeakerOutput output(speaker, true);
    // Nothing to time: no step passes unasked, however long the program waits.
    EXPECT_FALSE(output.waitForStep(200));
    EXPECT_EQ(speaker.stepCount(), 0u);
    // The host looks (the clock may have started): the steps that fell due meanwhile are run.
    output.clockMayHaveStarted();
    for (int waits = 0; speaker.stepCount() == 0 && waits < 100; ++waits) {
        output.waitForStep(50);
        output.clockMayHaveStarted();
    }
    EXPECT_GT(speaker.stepCount(), 0u);
    EXPECT_FALSE(speaker.clockRunning());
}

TEST(SpeakerOutput, WithoutASoundDeviceFallsBackToTheSilentTimer) {
    // SDL's stand-in driver is no device a player hears.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        Speaker speaker;
        SpeakerOutput output(speaker, false);
        EXPECT_FALSE(output.audible());
        EXPECT_EQ(stepsUntilStopped(output, speaker, 12), 12);
        speaker.bell();  // goes nowhere, quietly
    }
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SpeakerOutput, GivesTheSpeakerBackWithoutASink) {
    Speaker speaker;
    struct Ear : SpeakerListener {
        bool any = false;
        void heard(const SpeakerEvent&) override { any = true; }
    } ear;
    {
        SpeakerOutput output(speaker, true);
    }
    speaker.setListener(&ear);
    speaker.sound(440);
    EXPECT_TRUE(ear.any);  // the speaker still works after the output is gone
}

}  // namespace
}  // namespace pc
