// What the window adds to the drawing time of a Snarlgate page: a riddle text page (the
// screen cleared, background theme 2, the lowered frame, 17 lines of pixel text, the page
// number) drawn into a real window (with sharp scaling, 0, and nearest, 1), which lets the
// table's time pass in real time, shows the page as it builds and handles its events, then the
// page's first poll. Needs a display: run it through
// bench/drawing_pace.sh, which starts a virtual one.
//
// Counters: `drawing_ms`, the page's time by the drawing-cost table; `overhead_ms` and
// `overhead_pct`, the real time of the page beyond it; `cpu_ms` and `cpu_pct`, the processor
// time of the whole process per page and as a share of one core while the page builds. The
// renderer draws on threads of its own (a software one on several), so the calling thread's
// time alone says little.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "../snarlgt/backgrounds.hpp"
#include "../snarlgt/bank_reader.hpp"
#include "../snarlgt/cell_text.hpp"
#include "../snarlgt/frames.hpp"
#include "../snarlgt/pixel_text.hpp"
#include "../snarlgt/state.hpp"
#include "common/host_entry.hpp"
#include "common/picture_layout.hpp"

extern const std::string_view snarlgateBankText;

namespace {

constexpr int riddleLinesBeforeTextPages = 16;

void WindowRiddleTextPage(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run bench/drawing_pace.sh)");
        return;
    }
    // The window as the launcher makes it, through its entry in the list of hosts.
    pc::HostOptions muted;
    muted.mute = true;
    pc::GivenOptions given;
    given.give("--scaling", state.range(0) == static_cast<int>(pc::Scaling::sharp) ? "sharp" : "nearest");
    const pc::ProgramInfo info{"snarlgt", "Snarlgate", "bench", false};
    pc::ConsoleSettings settings{std::filesystem::temp_directory_path() / "pcquiz-bench-drive-c", true};
    std::string whyNot = "no window in the list of hosts";
    std::unique_ptr<pc::Host> host;
    for (const pc::HostEntry& entry : pc::hostList())
        if (entry.askedBy == "--window" && entry.parts.make)
            host = entry.parts.make({given, muted, info, settings}, whyNot);
    if (!host) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    pc::Console console(*host, settings);
    host->attach(console);
    console.setMode(pc::DisplayMode::graphics320x200);
    snarlgate::SnarlgateState s(console, snarlgateBankText);
    double drawing_us = 0;
    console.graphics.setDrawingHook([&](double time_us) {
        drawing_us += time_us;
        host->drawingTime(console, time_us);
    });
    const std::vector<std::string> items = snarlgate::bankItems(snarlgateBankText);
    const std::size_t firstLine = 38 * 11 + riddleLinesBeforeTextPages;
    int page = 0;
    double wall_s = 0;
    drawing_us = 0;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        console.mouse.status();  // the previous page's poll: the pace starts from here
        const double drawnBefore_us = drawing_us;
        const auto start = std::chrono::steady_clock::now();
        console.graphics.clear(0);
        snarlgate::paintBackground(s, 2);
        snarlgate::drawNextExitFrame(s);
        for (int a = 0; a <= 16; ++a)
            snarlgate::drawPixelText(console.graphics, items[firstLine + 17 * page + a], 0, 10 * a, 15);
        snarlgate::writeCellText(s, 23, 35, " 39 ");
        console.mouse.status();  // the page's first poll shows it finished
        wall_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(drawing_us - drawnBefore_us);
        page = (page + 1) % 14;
    }
    const double cpu_s = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double pages = static_cast<double>(state.iterations());
    const double drawing_ms = drawing_us / 1000.0 / pages;
    const double overhead_ms = wall_s * 1000.0 / pages - drawing_ms;
    state.counters["drawing_ms"] = drawing_ms;
    state.counters["overhead_ms"] = overhead_ms;
    state.counters["overhead_pct"] = 100.0 * overhead_ms / drawing_ms;
    state.counters["cpu_ms"] = cpu_s * 1000.0 / pages;
    state.counters["cpu_pct"] = 100.0 * cpu_s / wall_s;
    host->finish(console, pc::ProgramEnd{pc::ProgramEnd::Reason::program, 0});
}
BENCHMARK(WindowRiddleTextPage)
    ->ArgName("scaling")
    ->Arg(static_cast<int>(pc::Scaling::sharp))
    ->Arg(static_cast<int>(pc::Scaling::nearest))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(14)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
