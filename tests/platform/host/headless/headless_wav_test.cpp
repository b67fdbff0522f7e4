// The headless run's sound as a WAV file: its header, its length in samples from the steps of
// virtual time, and tones that start and stop on their steps' samples at the timer's pitch.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "headless_runs.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int rate_hz = 48000;

// The first sample at or after the exact time of step `step`, in whole numbers.
std::uint64_t stepSample(std::uint64_t step) { return (step * 2048 * rate_hz + 1193179) / 1193180; }

std::uint32_t little(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// A WAV file read back, after checking that its header describes 48 kHz mono 16-bit PCM with
// sizes that match the file.
struct Wav {
    std::vector<int> samples;

    explicit Wav(const std::string& bytes) {
        if (bytes.size() < 44) {
            ADD_FAILURE() << "a WAV file of " << bytes.size() << " bytes";
            return;
        }
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(little(bytes, 4, 4), bytes.size() - 8) << "RIFF size";
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(little(bytes, 16, 4), 16u) << "format chunk size";
        EXPECT_EQ(little(bytes, 20, 2), 1u) << "PCM";
        EXPECT_EQ(little(bytes, 22, 2), 1u) << "channels";
        EXPECT_EQ(little(bytes, 24, 4), 48000u) << "sample rate";
        EXPECT_EQ(little(bytes, 28, 4), 96000u) << "byte rate";
        EXPECT_EQ(little(bytes, 32, 2), 2u) << "block align";
        EXPECT_EQ(little(bytes, 34, 2), 16u) << "bits a sample";
        EXPECT_EQ(bytes.substr(36, 4), "data");
        EXPECT_EQ(little(bytes, 40, 4), bytes.size() - 44) << "data size";
        for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
            samples.push_back(static_cast<std::int16_t>(little(bytes, at, 2)));
    }

    // Whether every sample in [from, to) is exactly silent.
    bool silent(std::uint64_t from, std::uint64_t to) const {
        for (std::uint64_t i = from; i < to && i < samples.size(); ++i)
            if (samples[i] != 0) return false;
        return true;
    }

    // The first and the last sample in [from, to) louder than `level`; empty if none.
    std::optional<std::uint64_t> firstLouder(std::uint64_t from, std::uint64_t to, int level) const {
        for (std::uint64_t i = from; i < to && i < samples.size(); ++i)
            if (std::abs(samples[i]) > level) return i;
        return std::nullopt;
    }
    std::optional<std::uint64_t> lastLouder(std::uint64_t from, std::uint64_t to, int level) const {
        std::optional<std::uint64_t> last;
        for (std::uint64_t i = from; i < to && i < samples.size(); ++i)
            if (std::abs(samples[i]) > level) last = i;
        return last;
    }

    // The frequency of the wave in [from, to), from the first and last upward zero crossings
    // (placed between samples) and the whole cycles between them.
    double frequency_hz(std::uint64_t from, std::uint64_t to) const {
        std::optional<double> first;
        double last = 0.0;
        int cycles = -1;
        for (std::uint64_t i = from + 1; i < to && i < samples.size(); ++i) {
            const double a = samples[i - 1], b = samples[i];
            if (a < 0 && b >= 0) {
                last = static_cast<double>(i - 1) + a / (a - b);
                if (!first) first = last;
                ++cycles;
            }
        }
        if (!first || cycles < 1) return 0.0;
        return cycles * rate_hz / (last - *first);
    }
};

// A program whose step handler leaves the speaker off for `before` steps, sounds `hz` for
// `length` steps, then `after` steps of silence before it stops the clock.
std::function<void(pc::Console&)> toneBetweenSilences(int hz, int before, int length, int after) {
    return [=](pc::Console& c) {
        int step = 0;
        c.speaker.startClock([&c, &step, hz, before, length, after] {
            if (step == before) c.speaker.sound(hz);
            if (step == before + length) c.speaker.off();
            if (step == before + length + after) c.speaker.stopClock();
            ++step;
        });
        while (c.speaker.clockRunning()) c.speakerWait();
    };
}

TEST(HeadlessWav, AToneEntrySoundsOnItsStepsSamplesAtTheTimersPitch) {
    struct Case {
        int requested_hz, before_steps, length_steps, after_steps;
    };
    const Case cases[] = {
        {440, 7, 600, 20},    // one second of the concert A, the speaker's 440.13 Hz
        {1000, 1, 301, 3},    // from the second step on, with a short tail of silence
        {10000, 12, 250, 9},  // the falling sweep's top: 1193180 / 119 = 10026.7 Hz
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested_hz);
        support::ProgramRun run;
        const fs::path wavPath = run.folder.path() / "sound.wav";
        support::runLaunched(run, "",
                             toneBetweenSilences(c.requested_hz, c.before_steps, c.length_steps, c.after_steps),
                             {"--wav", wavPath.string()});
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(run.file("sound.log"), std::to_string(c.before_steps) + " " + std::to_string(c.length_steps) + " " +
                                             std::to_string(c.requested_hz) + "\n");
        const Wav wav(support::readFile(wavPath));

        // The stopping step is the run's last: the file ends where it ends.
        const std::uint64_t steps = static_cast<std::uint64_t>(c.before_steps + c.length_steps + c.after_steps) + 1;
        EXPECT_EQ(wav.samples.size(), stepSample(steps));

        const std::uint64_t start = stepSample(static_cast<std::uint64_t>(c.before_steps));
        const std::uint64_t end = stepSample(static_cast<std::uint64_t>(c.before_steps + c.length_steps));
        EXPECT_TRUE(wav.silent(0, start)) << "nothing sounds before the entry's first sample";
        EXPECT_NE(wav.samples[start], 0) << "the tone sounds from its step's very sample";
        // The wave's level is 0.3 of full scale. A band-limited edge takes a sample or two to
        // rise and as long to fall, so the tone is measured from the first sample past half
        // that level to the last.
        const std::optional<std::uint64_t> firstLoud = wav.firstLouder(start, end, 5000);
        const std::optional<std::uint64_t> lastLoud = wav.lastLouder(start, wav.samples.size(), 5000);
        ASSERT_TRUE(firstLoud && lastLoud);
        EXPECT_LE(*firstLoud, start + 3) << "the start's edge is past half within three samples";
        EXPECT_NEAR(static_cast<double>(*lastLoud + 1 - *firstLoud), static_cast<double>(end - start), 1.0)
            << "length in samples";
        EXPECT_TRUE(wav.silent(end + 40, wav.samples.size())) << "silence once the stop's edge has settled";

        const int timerDivisor = 1193180 / c.requested_hz;  // the timer takes a whole divisor
        const double timer_hz = 1193180.0 / timerDivisor;
        // Within 0.05 %: close enough to tell the timer's pitch from the one asked for, which
        // at 10 kHz lies 0.27 % away.
        EXPECT_NEAR(wav.frequency_hz(start + 40, end - 40), timer_hz, timer_hz * 0.0005);
    }
}

TEST(HeadlessWav, TheBellSoundsFromItsStepAndWhatIsQueuedAtTheEndIsPlayedOut) {
    support::ProgramRun run;
    const fs::path wavPath = run.folder.path() / "sound.wav";
    // A player of the program's own whose step handler, like any, owns what it reads: its
    // tone sounds from its second step to its 501st, after the program has ended.
    struct Player {
        explicit Player(pc::Speaker& speaker) {
            speaker.startClock([&speaker, steps = std::make_shared<int>(0)] {
                if (*steps == 1) speaker.sound(2000);
                if (*steps == 500) {
                    speaker.off();
                    speaker.stopClock();
                }
                ++*steps;
            });
        }
    };
    support::runLaunched(run, "",
                         [&](pc::Console& c) {
                             for (int i = 0; i < 3; ++i) c.speakerWait();
                             c.speaker.bell();
                             for (int i = 0; i < 200; ++i) c.speakerWait();
                             Player player(c.speaker);
                             c.end();
                         },
                         {"--wav", wavPath.string()});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.file("sound.log"), "3 bell\n204 499 2000\n");
    const Wav wav(support::readFile(wavPath));
    EXPECT_EQ(wav.samples.size(), stepSample(704));

    const std::uint64_t bell = stepSample(3);
    EXPECT_TRUE(wav.silent(0, bell));
    EXPECT_NE(wav.samples[bell], 0);
    const std::optional<std::uint64_t> bellEnd = wav.lastLouder(bell, stepSample(204), 3000);
    ASSERT_TRUE(bellEnd);
    EXPECT_GT(*bellEnd, bell + rate_hz / 10) << "a beep of a good part of a second";
    EXPECT_TRUE(wav.silent(*bellEnd + 40, stepSample(204))) << "and then silence until the tone";

    const std::uint64_t toneStart = stepSample(204), toneEnd = stepSample(703);
    EXPECT_NE(wav.samples[toneStart], 0);
    EXPECT_NEAR(wav.frequency_hz(toneStart + 40, toneEnd - 40), 1193180.0 / 596, 1193180.0 / 596 * 0.0005);
}

TEST(HeadlessWav, GoesOnlyWithAHeadlessRunAndAFileThatCanBeWritten) {
    support::TempFolder folder;
    const std::string wav = (folder.path() / "x.wav").string();
    const std::string nowhere = (folder.path() / "no such folder" / "x.wav").string();
    const std::string script = (folder.path() / "empty.script").string();
    std::ofstream(script) << "";
    const std::string out = (folder.path() / "out").string();
    const std::vector<std::vector<std::string>> cases = {
        {"tester", "--wav", wav},
        {"tester", "--wav", wav, "--terminal"},
        {"tester", "--headless", script, "--out", out, "--wav"},
        {"tester", "--headless", script, "--out", out, "--wav="},
        {"tester", "--headless", script, "--out", out, "--wav", nowhere},
    };
    for (const auto& args : cases) {
        bool started = false;
        EXPECT_EQ(support::runLauncher(args, [&](pc::Console&) { started = true; }), 2) << args.back();
        EXPECT_FALSE(started) << args.back();
    }
    EXPECT_FALSE(fs::exists(wav));
}

TEST(HeadlessWav, APipeGetsTheSoundAsItComesWithTheSizesOfAStreamOfUnknownLength) {
    support::ProgramRun run;
    const fs::path fifo = run.folder.path() / "player";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETFL, 0);  // now read as a player reads
    std::string heard;
    std::thread player([&] {
        // Until the run opens its end there is no writer, which reads as an end of its own.
        char chunk[4096];
        for (ssize_t n; (n = ::read(reader, chunk, sizeof chunk)) > 0 || heard.empty();) {
            if (n > 0) heard.append(chunk, static_cast<std::size_t>(n));
            if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    support::runLaunched(run, "", toneBetweenSilences(440, 7, 600, 20), {"--wav", fifo.string()});
    player.join();
    ::close(reader);
    EXPECT_EQ(run.status, 0);
    ASSERT_GT(heard.size(), 44u);
    EXPECT_EQ(little(heard, 40, 4), 0xFFFFFFFFu - 36u - 1u) << "the data size at its greatest";
    EXPECT_EQ((heard.size() - 44) / 2, stepSample(628)) << "every sample of the run came through";
    EXPECT_TRUE(fs::is_fifo(fifo));
}

}  // namespace
