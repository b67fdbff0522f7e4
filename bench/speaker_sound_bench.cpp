// The cost of the speaker's sound. One second of it at 48 kHz made as the sound device's
// callback makes it (the step clock's steps and the band-limited synthesis, in callbacks of
// 512 samples), for silence, a 10 kHz tone, the busiest tune of the tune table and a pitch
// changing on every step.
//
// Times are per second of sound; `realtime` says how many seconds of sound one second of
// processor time makes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/speaker.hpp"
#include "sound/speaker_stream.hpp"
#include "tune_notation.hpp"
#include "tunes.hpp"

namespace {

constexpr int rate_hz = 48000;
constexpr std::size_t callback_samples = 512;

// A speaker whose clock drives `handler`, heard through the sample stream a sound device's
// callback fills.
struct SoundSecond {
    pc::Speaker speaker;
    pc::SpeakerStream stream{speaker, rate_hz};
    std::vector<float> buffer = std::vector<float>(callback_samples);

    explicit SoundSecond(std::function<void(pc::Speaker&)> handler) {
        speaker.setListener(&stream);
        speaker.startClock([this, handler = std::move(handler)] { handler(speaker); });
    }

    void render() {
        for (std::size_t done = 0; done < static_cast<std::size_t>(rate_hz); done += callback_samples) {
            stream.fill(buffer.data(), std::min(callback_samples, static_cast<std::size_t>(rate_hz) - done));
            benchmark::DoNotOptimize(buffer.data());
        }
        benchmark::ClobberMemory();
    }
};

void runSeconds(benchmark::State& state, SoundSecond& sound) {
    for (auto _ : state) sound.render();
    state.counters["realtime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SoundSecond_Silence(benchmark::State& state) {
    SoundSecond sound([](pc::Speaker&) {});
    runSeconds(state, sound);
}

// The falling sweep's top, the highest tone the quiz plays.
void BM_SoundSecond_Tone10kHz(benchmark::State& state) {
    bool started = false;
    SoundSecond sound([&](pc::Speaker& speaker) {
        if (!started) speaker.sound(10000);
        started = true;
    });
    runSeconds(state, sound);
}

// Entry "S" of the tune table, staccato at the fastest tempo and shortest notes: a note of
// four steps and a gap of one, over and over.
void BM_SoundSecond_BusiestTune(benchmark::State& state) {
    const plumwick::TuneReading tune = plumwick::readTune(plumwick::tuneTableEntry('S').text, {});
    std::size_t next = 0;
    int stepsLeft = 0;
    SoundSecond sound([&](pc::Speaker& speaker) {
        if (stepsLeft > 0 && --stepsLeft > 0) return;
        const plumwick::NoteEntry& entry = tune.entries[next];
        next = (next + 1) % tune.entries.size();
        stepsLeft = plumwick::entryDuration_steps(entry.duration_units);
        speaker.sound(entry.pitch_hz);
    });
    runSeconds(state, sound);
}

// The most the step clock can ask for: a new pitch on every step, up and down the scale.
void BM_SoundSecond_NewPitchEveryStep(benchmark::State& state) {
    int step = 0;
    SoundSecond sound([&](pc::Speaker& speaker) {
        speaker.sound(262 + 40 * (step % 24));
        ++step;
    });
    runSeconds(state, sound);
}

BENCHMARK(BM_SoundSecond_Silence)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoundSecond_Tone10kHz)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoundSecond_BusiestTune)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoundSecond_NewPitchEveryStep)->Unit(benchmark::kMicrosecond);

}  // namespace
