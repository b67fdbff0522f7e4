#include "picture_layout.hpp"

#include <algorithm>

namespace pc {

namespace {

// A whole multiple is taken when it keeps at least this share of the width that plain
// fitting would give; below it, the larger picture with slightly uneven columns looks better
// than a small sharp one in wide black bars.
constexpr int wholeMultipleKeeps_num = 7, wholeMultipleKeeps_den = 8;

}  // namespace

PixelRect pictureRect(int drawableWidth_px, int drawableHeight_px, int pictureWidth_px) {
    const int dw = std::max(drawableWidth_px, 1), dh = std::max(drawableHeight_px, 1);
    // The largest 4:3 area that fits.
    int width = dw, height = dw * 3 / 4;
    if (height > dh) {
        height = dh;
        width = dh * 4 / 3;
    }
    const int baseWidth = pictureWidth_px, baseHeight = pictureWidth_px * 3 / 4;
    const int multiple = std::min(dw / baseWidth, dh / baseHeight);
    if (multiple >= 1 && multiple * baseWidth * wholeMultipleKeeps_den >= width * wholeMultipleKeeps_num) {
        width = multiple * baseWidth;
        height = multiple * baseHeight;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    return {(dw - width) / 2, (dh - height) / 2, width, height};
}

WindowSize defaultWindowSize(int pictureWidth_px, int availableWidth, int availableHeight) {
    const int baseWidth = pictureWidth_px, baseHeight = pictureWidth_px * 3 / 4;
    const int multiple = std::max(1, std::min(availableWidth / baseWidth, availableHeight / baseHeight));
    return {multiple * baseWidth, multiple * baseHeight};
}

}  // namespace pc
