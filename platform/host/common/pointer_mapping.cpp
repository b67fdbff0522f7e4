/*
 * Converts in both directions between a point in the drawable and the driver's units. Each axis of
 * the picture is cut into equal slices, 80 x 25 in text mode and 320 x 200 in graphics, and a
 * slice number times its units gives the position. Going back, the units are divided down to a
 * slice and its middle is returned, so both directions must use the same picture and mode.
 */
#include "pointer_mapping.hpp"

#include <algorithm>
#include <cmath>

namespace pc {

namespace {

constexpr int textColumns = 80, textRows = 25, unitsPerCell = 8;
constexpr int graphicsWidth_px = 320, graphicsHeight_px = 200, unitsPerPixelAcross = 2;

// Which of `count` equal slices of `length` drawable pixels, starting at `start`, holds `at`.
int sliceAt(double at, int start, int length, int count) {
    // The sum is done in double, so slices need not be whole pixels wide. With the picture at 80
    // and 1280 wide, x 100 gives 20 * 80 / 1280 = 1.25, column 1.
    const int slice = static_cast<int>(std::floor((at - start) * count / length));
    return std::clamp(slice, 0, count - 1);
}

double sliceMiddle(int slice, int start, int length, int count) { return start + (slice + 0.5) * length / count; }

// Kept within the limits; in text mode also on a whole cell inside them.
int keepWithin(int value, int least, int greatest, bool wholeCells) {
    value = std::clamp(value, least, greatest);
    if (!wholeCells) return value;
    // Rounding down can fall below the lower limit, so the next cell is taken if it still fits:
    // with limits 4 to 639, 0 is clamped to 4, rounded to 0, then raised to 8.
    value -= value % unitsPerCell;
    if (value < least && value + unitsPerCell <= greatest) value += unitsPerCell;
    return value;
}

}  // namespace

PointerUnits unitsAtPoint(double x_px, double y_px, const PixelRect& picture, bool textMode,
                          const PointerLimits& limits) {
    PointerUnits units;
    if (textMode) {
        units.x = sliceAt(x_px, picture.x_px, picture.width_px, textColumns) * unitsPerCell;
        units.y = sliceAt(y_px, picture.y_px, picture.height_px, textRows) * unitsPerCell;
    } else {
        units.x = sliceAt(x_px, picture.x_px, picture.width_px, graphicsWidth_px) * unitsPerPixelAcross;
        units.y = sliceAt(y_px, picture.y_px, picture.height_px, graphicsHeight_px);
    }
    units.x = keepWithin(units.x, limits.xLeast, limits.xGreatest, textMode);
    units.y = keepWithin(units.y, limits.yLeast, limits.yGreatest, textMode);
    return units;
}

DrawablePoint pointOfUnits(const PointerUnits& units, const PixelRect& picture, bool textMode) {
    if (textMode) {
        return {sliceMiddle(std::clamp(units.x / unitsPerCell, 0, textColumns - 1), picture.x_px, picture.width_px,
                            textColumns),
                sliceMiddle(std::clamp(units.y / unitsPerCell, 0, textRows - 1), picture.y_px, picture.height_px,
                            textRows)};
    }
    return {
        sliceMiddle(std::clamp(units.x / unitsPerPixelAcross, 0, graphicsWidth_px - 1), picture.x_px, picture.width_px,
                    graphicsWidth_px),
        sliceMiddle(std::clamp(units.y, 0, graphicsHeight_px - 1), picture.y_px, picture.height_px, graphicsHeight_px)};
}

}  // namespace pc
