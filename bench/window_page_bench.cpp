// What a click that brings a whole new text page costs the window: the page's cells drawn into
// the kept picture, sharp scaling's first pass repeating every row of the picture 4 times down
// as at the window's first size (720 x 540), and the whole of it: the page drawn and shown in
// a real 720 x 540 window (which needs a display: DISPLAY set, Xvfb will do).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/picture.hpp"
#include "platform/text_screen.hpp"
#include "sdl/private/window_picture.hpp"

namespace {

// Two pages that differ in every cell: letters of one colour on one background, then others.
void fillPage(pc::TextScreen& screen, int look) {
    screen.setColour(look ? 14 : 7, look ? 1 : 4);
    screen.clear();
    for (int row = 1; row <= pc::TextScreen::rows; ++row) {
        screen.locate(row, 1);
        std::string line;
        for (int column = 1; column < pc::TextScreen::columns; ++column)
            line += static_cast<char>('A' + (row * 7 + column + look) % 26);
        screen.write(line);
    }
}

void WholeTextPageIntoPicture(benchmark::State& state) {
    pc::TextScreen pages[2];
    fillPage(pages[0], 0);
    fillPage(pages[1], 1);
    pc::TextPicture picture;
    int look = 0;
    for (auto _ : state) {
        picture.update(pages[look]);
        benchmark::DoNotOptimize(picture.picture().pixels.data());
        look ^= 1;
    }
}
BENCHMARK(WholeTextPageIntoPicture)->Unit(benchmark::kMicrosecond);

void WholePictureRepeatedDown(benchmark::State& state) {
    pc::TextScreen page;
    fillPage(page, 0);
    const pc::Picture picture = pc::renderText(page);
    constexpr int down = 4;
    const int pitch_bytes = picture.width_px * 4;
    std::vector<std::uint32_t> prescaled(static_cast<std::size_t>(picture.width_px) * picture.height_px * down);
    for (auto _ : state) {
        pc::repeatPixels(picture, 0, picture.height_px, {1, down}, prescaled.data(), pitch_bytes);
        benchmark::DoNotOptimize(prescaled.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WholePictureRepeatedDown)->Unit(benchmark::kMicrosecond);

void WholeTextPageShownInWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("page", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 540, 0);
    {
        pc::WindowPicture shown(window, pc::Scaling::sharp, pc::RendererRequest{});
        pc::TextScreen pages[2];
        fillPage(pages[0], 0);
        fillPage(pages[1], 1);
        pc::TextPicture picture;
        int look = 0;
        for (auto _ : state) {
            picture.update(pages[look]);
            shown.show(picture.picture());
            look ^= 1;
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(WholeTextPageShownInWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
