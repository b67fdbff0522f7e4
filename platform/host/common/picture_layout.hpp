#pragma once
// Where the screen's picture sits in the window and how it is scaled there. With sharp and
// nearest scaling it is shown at 4:3 whatever the screen's own pixel grid (720 x 400 text,
// 320 x 200 graphics), centred with black bars; with integer scaling at the same whole
// multiple both ways, in the screen's own aspect.
namespace pc {

// How the window scales the screen's picture (--scaling). sharp: whole multiples, then smoothed
// down to 4:3; nearest: straight to 4:3 with repeated pixels; integer: the same whole multiple
// both ways, the screen's own aspect, black bars around.
enum class Scaling { sharp, nearest, integer };

struct PixelRect {
    int x_px = 0, y_px = 0, width_px = 0, height_px = 0;
    bool contains(double x_px_, double y_px_) const {
        return x_px_ >= x_px && x_px_ < x_px + width_px && y_px_ >= y_px && y_px_ < y_px + height_px;
    }
    bool operator==(const PixelRect&) const = default;
};

// The screen's own pixel grid.
struct ScreenSize {
    int width_px = 0, height_px = 0;
};

// The picture's place in a drawable area of the given size, all in drawable pixels (which
// on a HiDPI display are more than the window's points).
//   sharp: the largest 4:3 area that fits.
//   nearest: the same, or a whole multiple of the width when that keeps nearly as large a
//     picture, so that repeated pixels keep every column the same width.
//   integer: the largest whole multiple that fits (at least 1, cut at the edges if need be).
PixelRect pictureRect(int drawableWidth_px, int drawableHeight_px, ScreenSize screen, Scaling scaling);

// Sharp scaling first repeats each pixel a whole number of times along each axis, then filters
// linearly down to the picture's size (when the target is a whole multiple of the screen, the
// repeats alone land exactly and are taken as they are).
// Down: at least twice the target height, and enough that a line one screen pixel high always
// shows one fully lit row and at most one partly lit row (near twice the screen's height that
// would take too many rows: there the one full row is kept).
int prescaleRows(int screen_px, int target_px);
// Across: twice when the picture is wider than the screen (once when narrower).
int prescaleColumns(int screen_px, int target_px);

// The window size, in points, that shows the picture at the largest whole multiple that fits
// into `availableWidth` x `availableHeight` (at least scale 1): 4:3, or the screen's own
// aspect for integer scaling.
struct WindowSize {
    int width = 0, height = 0;
};
WindowSize defaultWindowSize(ScreenSize screen, Scaling scaling, int availableWidth, int availableHeight);

}  // namespace pc
