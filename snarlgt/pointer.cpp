/*
 * Carries requests to the mouse driver and brings its answers into the quiz's state: pointerSetUp
 * once for a new page, then readPointer at each poll.
 */
#include "pointer.hpp"

#include "state.hpp"

namespace snarlgate {

bool pointerPresent(pc::Mouse& mouse) { return mouse.installed(); }

int pointerReset(pc::Mouse& mouse) {
    const pc::Mouse::ResetResult result = mouse.reset();
    return result.status != 0 ? result.buttons : 0;
}

void pointerShow(pc::Mouse& mouse) { mouse.show(); }

PointerState pointerStatus(pc::Mouse& mouse) {
    // One status answer serves all five values, so position and buttons belong together. Bit 0 is
    // left, bit 1 right, bit 2 middle: 5 means left and middle down.
    const pc::MouseStatus status = mouse.status();
    return {.x = status.x,
            .y = status.y,
            .left = status.buttons & 1,
            .middle = (status.buttons >> 2) & 1,
            .right = (status.buttons >> 1) & 1};
}

void pointerMoveTo(pc::Mouse& mouse, int x, int y) { mouse.moveTo(x, y); }

void pointerLimits(pc::Mouse& mouse, int leastX, int leastY, int greatestX, int greatestY) {
    mouse.setXLimits(leastX, greatestX);
    mouse.setYLimits(leastY, greatestY);
}

void readPointer(SnarlgateState& s) {
    const PointerState p = pointerStatus(s.console.mouse);
    s.pointerX = static_cast<std::int16_t>(p.x);
    s.pointerY = static_cast<std::int16_t>(p.y);
    s.leftButton = static_cast<std::int16_t>(p.left);
    s.middleButton = static_cast<std::int16_t>(p.middle);
    s.rightButton = static_cast<std::int16_t>(p.right);
}

void pointerSetUp(SnarlgateState& s) {
    pc::Mouse& mouse = s.console.mouse;
    if (!pointerPresent(mouse)) return;
    // The reset must come before the limits and the move, since it forgets both. If it gives 0,
    // the state keeps its old values.
    if (pointerReset(mouse) == 0) return;
    pointerShow(mouse);
    pointerLimits(mouse, 0, 0, 630, 190);
    pointerMoveTo(mouse, s.pointerX, s.pointerY);
    readPointer(s);
}

}  // namespace snarlgate
