// What a click that brings a whole new text page costs before the window shows it: every cell
// of the page drawn again into the kept picture.
#include <benchmark/benchmark.h>

#include <string>

#include "common/picture.hpp"
#include "platform/text_screen.hpp"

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

}  // namespace
