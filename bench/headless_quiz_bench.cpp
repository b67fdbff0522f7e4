// Whole headless runs of the quiz through the launcher, as the installed program runs them,
// with and without a WAV file of their sound.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/launcher.hpp"
#include "plumwick.hpp"
#include "sound/sound_recording.hpp"

namespace {

// A headless quiz run: into the quiz, five questions answered with "a" and "next" (each
// judged answer plays its tune in virtual time), then "exit".
std::string quizScript() {
    std::string script = "click 32 168\nidle 3\n";
    for (int i = 0; i < 5; ++i) script += "click 32 24\nidle 3\nclick 32 168\nidle 3\n";
    return script + "click 576 168\nidle 3\n";
}

void headlessQuizRun(benchmark::State& state, bool wav) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("pcquiz-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "quiz.script") << quizScript();
    std::vector<std::string> args = {"plumw10", "--headless", (folder / "quiz.script").string(), "--out",
                                     (folder / "out").string()};
    if (wav) args.insert(args.end(), {"--wav", (folder / "sound.wav").string()});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    for (auto _ : state) {
        const int status = pc::runProgram(static_cast<int>(argv.size()), argv.data(),
                                          {"plumw10", "Plumwick", "1.0", true}, plumwick::run);
        if (status != 0) state.SkipWithError("the run did not end with status 0");
    }
    if (wav) {
        // 2 bytes a sample after the 44-byte header.
        const double sound_s =
            static_cast<double>(fs::file_size(folder / "sound.wav") - 44) / (2.0 * pc::SoundRecording::sampleRate_hz);
        state.counters["sound_s"] = sound_s;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void BM_HeadlessQuizRun(benchmark::State& state) { headlessQuizRun(state, false); }
void BM_HeadlessQuizRun_Wav(benchmark::State& state) { headlessQuizRun(state, true); }

BENCHMARK(BM_HeadlessQuizRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessQuizRun_Wav)->Unit(benchmark::kMillisecond);

}  // namespace
