#pragma once
// Sharp scaling in one pass. Sharp scaling repeats each pixel of the screen's picture across
// and each row down, then filters that linearly into the picture's place. Each pixel of the
// place is then a blend of at most two picture rows and two picture columns, so the window
// works it out from the picture itself, only for the rows that changed, stepping and rounding
// as SDL's software renderer's linear filter does on the machines it has vector paths for
// (x86-64, ARM): the pixels are the ones that filter gives.
#include <cstdint>
#include <vector>

#include "common/picture.hpp"

namespace pc {

// Weights are out of this.
constexpr int blendWhole = 128;

// A row (or column) of the place as the filter takes it: picture line `first` and the line
// `second` below it (or right of it), which weighs `secondWeight` of `blendWhole`. A line that
// shows one picture line alone has a weight of 0 and the same line twice.
struct LineBlend {
    int first = 0;
    int second = 0;
    int secondWeight = 0;
    bool operator==(const LineBlend&) const = default;
};

// Where each of `placeLines` lines comes from when `pictureLines` lines, each repeated
// `repeats` times, are filtered into them.
std::vector<LineBlend> sharpLineBlends(int pictureLines, int repeats, int placeLines);

// The columns of a place, and whether they are the picture's columns repeated `repeats` times
// each, with nothing blended across (the repeats fill the width exactly).
struct SharpColumns {
    std::vector<LineBlend> blends;
    int repeats = 1;
    bool whole = false;
};
SharpColumns sharpColumns(int pictureColumns, int repeats, int placeColumns);

// One row of the place, blended from the picture's rows as `row` says and across as `columns`
// say, into 32-bit pixels 0xffRRGGBB from `out`. `sums` is room for the row's blend on the way.
void drawSharpRow(const Picture& picture, LineBlend row, const SharpColumns& columns, std::vector<std::uint16_t>& sums,
                  std::uint32_t* out);

}  // namespace pc
