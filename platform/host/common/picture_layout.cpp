#include "picture_layout.hpp"

#include <algorithm>

namespace pc {

namespace {

// A whole multiple is taken when it keeps at least this share of the width that plain
// fitting would give; below it, the larger picture with slightly uneven columns looks better
// than a small sharp one in wide black bars.
constexpr int wholeMultipleKeeps_num = 7, wholeMultipleKeeps_den = 8;

// The most rows or columns a prescaled picture may have: larger ones cost more to draw than
// the last fraction of a row is worth, and some renderers take no larger texture.
constexpr long maxPrescaled_px = 4096;

int ceilDiv(int a, int b) { return (a + b - 1) / b; }

// The height of the picture at scale 1: 3/4 of its width, except for integer scaling.
int baseHeight(ScreenSize screen, Scaling scaling) {
    return scaling == Scaling::integer ? screen.height_px : screen.width_px * 3 / 4;
}

}  // namespace

PixelRect pictureRect(int drawableWidth_px, int drawableHeight_px, ScreenSize screen, Scaling scaling) {
    const int dw = std::max(drawableWidth_px, 1), dh = std::max(drawableHeight_px, 1);
    const int baseWidth = std::max(screen.width_px, 1), base_h = std::max(baseHeight(screen, scaling), 1);
    const int multiple = std::min(dw / baseWidth, dh / base_h);
    int width = 0, height = 0;
    if (scaling == Scaling::integer) {
        width = std::max(multiple, 1) * baseWidth;
        height = std::max(multiple, 1) * base_h;
    } else {
        // The largest 4:3 area that fits.
        width = dw;
        height = dw * 3 / 4;
        if (height > dh) {
            height = dh;
            width = dh * 4 / 3;
        }
        if (scaling == Scaling::nearest && multiple >= 1 &&
            multiple * baseWidth * wholeMultipleKeeps_den >= width * wholeMultipleKeeps_num) {
            width = multiple * baseWidth;
            height = multiple * base_h;
        }
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    return {(dw - width) / 2, (dh - height) / 2, width, height};
}

int prescaleRows(int screen_px, int target_px) {
    const long s = std::max(screen_px, 1), t = std::max(target_px, 1);
    if (t % s == 0) return static_cast<int>(t / s);
    const long twice = ceilDiv(static_cast<int>(2 * t), static_cast<int>(s));
    if (t < s) return static_cast<int>(twice);
    // A line m rows thick, sampled every r = m s / t rows, lights rows fully over m - 1 of
    // them and partly over one row at each end. One whole row and never two partial ones: some
    // whole j with j r between the ends' distance less and more one, m + 1 - r <= j r <= m - 1.
    // Near a whole multiple that takes very many repeats; past a limit the one whole row is kept.
    for (long m = twice; m * s <= maxPrescaled_px; ++m) {
        const long j = t * (m - 1) / (m * s);
        if (j >= 1 && j * m * s >= t * (m + 1) - m * s) return static_cast<int>(m);
    }
    return static_cast<int>(std::max(twice, static_cast<long>(ceilDiv(static_cast<int>(t), static_cast<int>(t - s)))));
}

int prescaleColumns(int screen_px, int target_px) {
    const int s = std::max(screen_px, 1), t = std::max(target_px, 1);
    if (t % s == 0) return t / s;
    // Across, the screen's pixels are already close to their shown width (720 or 320 across
    // for 4:3): doubling them is enough to keep a thin line from smearing over two columns,
    // and more would only cost drawing time.
    return t < s ? 1 : 2;
}

WindowSize defaultWindowSize(ScreenSize screen, Scaling scaling, int availableWidth, int availableHeight) {
    const int baseWidth = std::max(screen.width_px, 1), base_h = std::max(baseHeight(screen, scaling), 1);
    const int multiple = std::max(1, std::min(availableWidth / baseWidth, availableHeight / base_h));
    return {multiple * baseWidth, multiple * base_h};
}

}  // namespace pc
