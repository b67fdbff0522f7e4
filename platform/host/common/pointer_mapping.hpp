#pragma once
// Between the host pointer's place over the picture and the mouse driver's 640 x 200 virtual
// grid: in text mode 8 units a column and a row (reported in whole cells, multiples of 8), in
// the 320 x 200 mode 2 units a pixel across and 1 down.
#include "picture_layout.hpp"

namespace pc {

struct PointerUnits {
    int x = 0, y = 0;
    bool operator==(const PointerUnits&) const = default;
};

struct PointerLimits {
    int xLeast = 0, xGreatest = 639, yLeast = 0, yGreatest = 199;
};

// The driver position for a point of the drawable (in drawable pixels), with `picture` where
// the picture is. Points over the black bars count as the nearest edge of the picture; the
// result is kept within `limits`.
PointerUnits unitsAtPoint(double x_px, double y_px, const PixelRect& picture, bool textMode,
                          const PointerLimits& limits);

// The drawable point (in drawable pixels) at the middle of the cell or pixel that a driver
// position names, for moving the host pointer where the driver moved its own.
struct DrawablePoint {
    double x_px = 0, y_px = 0;
};
DrawablePoint pointOfUnits(const PointerUnits& units, const PixelRect& picture, bool textMode);

}  // namespace pc
