#pragma once
// Where the screen's picture sits in the window: shown at 4:3 whatever the screen's own pixel
// grid (720 x 400 text, 320 x 200 graphics), centred with black bars, and at a whole multiple
// of the picture's width when the window holds one without losing much of the picture, so
// nearest-neighbour scaling keeps every column of pixels the same width.
namespace pc {

struct PixelRect {
    int x_px = 0, y_px = 0, width_px = 0, height_px = 0;
    bool contains(double x_px_, double y_px_) const {
        return x_px_ >= x_px && x_px_ < x_px + width_px && y_px_ >= y_px && y_px_ < y_px + height_px;
    }
    bool operator==(const PixelRect&) const = default;
};

// The picture's place in a drawable area of the given size, all in drawable pixels (which
// on a HiDPI display are more than the window's points). `pictureWidth_px` is the screen's
// own width (720 or 320); the picture is shown 4:3, so its height at scale 1 is 3/4 of that.
PixelRect pictureRect(int drawableWidth_px, int drawableHeight_px, int pictureWidth_px);

// The window size, in points, that shows the picture at the largest whole multiple that fits
// into `availableWidth` x `availableHeight` (at least scale 1).
struct WindowSize { int width = 0, height = 0; };
WindowSize defaultWindowSize(int pictureWidth_px, int availableWidth, int availableHeight);

}  // namespace pc
