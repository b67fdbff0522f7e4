// The speaker's step clock in the sound stream and on the silent timer: exact rate, steps at
// their samples whatever the device's buffer size, tones starting where a step sets them; the
// sound device closed after silence and opened again by the next sound, the tune exact.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "sound/speaker_output.hpp"
#include "sound/speaker_stream.hpp"
#include "sound/step_clock_timer.hpp"
#include "sound/step_schedule.hpp"

namespace pc {
namespace {

TEST(StepSchedule, StepsFallOnTheFirstSampleAtOrAfterTheirTime) {
    const StepSchedule at48k(48000);
    EXPECT_EQ(at48k.stepStartSample(0), 0u);
    EXPECT_EQ(at48k.stepStartSample(1), 83u);  // 82.39 samples a step
    EXPECT_EQ(at48k.stepStartSample(582), 47950u);
    EXPECT_EQ(at48k.stepStartSample(583), 48033u);
    const StepSchedule at44k(44100);
    EXPECT_EQ(at44k.stepStartSample(1), 76u);  // 75.69 samples a step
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
    for (std::size_t done = 0; done < total; done += piece)
        stream.fill(run.samples.data() + done, std::min(piece, total - done));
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
    { SpeakerOutput output(speaker, true); }
    speaker.setListener(&ear);
    speaker.sound(440);
    EXPECT_TRUE(ear.any);  // the speaker still works after the output is gone
}

// SDL's stand-in drivers as the sound device, closed after a short silence.
class SoundDeviceTest : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    static SoundDeviceSettings quickToClose(std::chrono::milliseconds retry = std::chrono::hours(1)) {
        return {std::chrono::milliseconds(50), retry, true};
    }
    // Waits for `done`, a long while at most; returns whether it came.
    static bool eventually(const std::function<bool()>& done) {
        for (int looks = 0; looks < 1000 && !done(); ++looks)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    }
};

TEST_F(SoundDeviceTest, ClosesAfterSilenceAndOpensForTheNextSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Speaker speaker;
    SpeakerOutput output(speaker, false, quickToClose());
    ASSERT_TRUE(output.audible());
    EXPECT_EQ(output.sampleRate_hz(), 48000);
    ASSERT_TRUE(eventually([&] { return !output.deviceOpen(); })) << "still open after the silence";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's sound goes with the device";
    EXPECT_TRUE(output.audible());

    // A tune started meanwhile: only the device runs the steps, so every one ran in it.
    EXPECT_EQ(stepsUntilStopped(output, speaker, 40), 40);
    ASSERT_TRUE(eventually([&] { return !output.deviceOpen(); }));
    // The console bell from the program alone brings it back too.
    speaker.bell();
    EXPECT_TRUE(eventually([&] { return output.deviceOpen(); })) << "the bell did not open the device";
    EXPECT_TRUE(eventually([&] { return !output.deviceOpen(); }));
    // A silence does not close it while a tune plays on (here: one long rest).
    speaker.startClock([] {});
    output.clockMayHaveStarted();
    ASSERT_TRUE(eventually([&] { return output.deviceOpen(); }));
    const std::uint64_t before = speaker.stepCount();
    ASSERT_TRUE(eventually([&] { return speaker.stepCount() > before + 200; }));  // over 100 ms
    EXPECT_TRUE(output.deviceOpen());
    speaker.stopClock();
}

TEST_F(SoundDeviceTest, ATuneAfterTheDeviceClosedKeepsItsLengthAndPitch) {
    // The disk driver writes what the device plays to a file, which it starts afresh at every
    // opening: after the tune it holds just what was heard of it.
    const std::filesystem::path played =
        std::filesystem::temp_directory_path() / ("pcquiz-disk-audio-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
    constexpr int toneSteps = 60;
    {
        Speaker speaker;
        SpeakerOutput output(speaker, false, quickToClose());
        ASSERT_TRUE(output.audible());
        ASSERT_TRUE(eventually([&] { return !output.deviceOpen(); }));
        int step = 0;
        speaker.startClock([&] {
            if (step == 0) speaker.sound(1000);
            if (step == toneSteps) {
                speaker.off();
                speaker.stopClock();
            }
            ++step;
        });
        output.clockMayHaveStarted();
        for (int waits = 0; speaker.clockRunning() && waits < 2000; ++waits) output.waitForStep(10);
        EXPECT_EQ(step, toneSteps + 1);
        ASSERT_TRUE(eventually([&] { return !output.deviceOpen(); }));
    }
    std::ifstream in(played, std::ios::binary);
    std::vector<float> samples;
    float sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    std::filesystem::remove(played);
    const auto first = std::find_if(samples.begin(), samples.end(), [](float s) { return std::abs(s) > 0.01f; });
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [](float s) { return std::abs(s) > 0.01f; });
    ASSERT_NE(first, samples.end()) << "nothing of the tune was heard";
    const auto heard_samples = static_cast<std::int64_t>(std::distance(first, last.base()));
    const auto expected_samples = static_cast<std::int64_t>(StepSchedule(48000).stepStartSample(toneSteps));
    // Within a band-limited edge (a few samples), far less than the step (82 samples) a lost
    // or rushed step would cost.
    EXPECT_LE(std::abs(heard_samples - expected_samples), 40) << heard_samples << " samples, not " << expected_samples;
    int signChanges = 0;
    for (auto s = first; s + 1 != last.base(); ++s) signChanges += (*s > 0) != (*(s + 1) > 0);
    const double pitch_hz = signChanges / 2.0 / (static_cast<double>(heard_samples) / 48000.0);
    EXPECT_NEAR(pitch_hz, speakerTone_hz(1000), 15.0);
}

TEST_F(SoundDeviceTest, AFailedOpeningIsRememberedUntilItsRetryIsDue) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const bool retryAtOnce : {false, true}) {
        Speaker speaker;
        SpeakerOutput output(speaker, false, quickToClose(retryAtOnce ? std::chrono::hours(0) : std::chrono::hours(1)));
        ASSERT_TRUE(eventually([&] { return !output.deviceOpen(); }));
        setenv("SDL_AUDIODRIVER", "pcquiz-no-such-driver", 1);
        // The device will not open: the silent timer takes the tune, every step of it.
        EXPECT_EQ(stepsUntilStopped(output, speaker, 20), 20);
        EXPECT_FALSE(output.deviceOpen());
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        speaker.startClock([] {});
        output.clockMayHaveStarted();
        if (retryAtOnce) {
            EXPECT_TRUE(eventually([&] { return output.deviceOpen(); })) << "not tried again";
        } else {
            const std::uint64_t before = speaker.stepCount();
            ASSERT_TRUE(eventually([&] { return speaker.stepCount() > before + 30; }));
            EXPECT_FALSE(output.deviceOpen()) << "tried again before the retry was due";
        }
        speaker.stopClock();
    }
}

}  // namespace
}  // namespace pc
