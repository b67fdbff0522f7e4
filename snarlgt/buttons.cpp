#include "buttons.hpp"

namespace snarlgate {

bool inside(const HitArea& area, int x_units, int y_units) {
    return area.xAbove_units < x_units && x_units < area.xBelow_units && area.yAbove_units < y_units &&
           y_units < area.yBelow_units;
}

pc::ClickPlace clickPlaceOf(const HitArea& area) {
    return {std::string(area.label), area.xAbove_units + 1, area.yAbove_units + 1, area.xBelow_units - 1,
            area.yBelow_units - 1};
}

HitArea nextArea(int nextOffset_px, NextWidth width) {
    // Pointer y is one unit a pixel, so the offset in pixels moves the area as many units.
    return {"next", 4, width == NextWidth::intro ? 83 : 112, 118 + nextOffset_px, 129 + nextOffset_px};
}

}  // namespace snarlgate
