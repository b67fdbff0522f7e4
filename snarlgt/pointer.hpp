#pragma once
// The pointer services: one driver request each, in pointer units (x 0-639, two a pixel
// across the graphics screen; y 0-199, one a pixel).
#include "platform/mouse.hpp"

namespace snarlgate {

struct SnarlgateState;

struct PointerState {
    int x = 0, y = 0;                     // pointer units
    int left = 0, middle = 0, right = 0;  // 1 while the button is down
};

// Whether a pointer driver is installed at all.
bool pointerPresent(pc::Mouse& mouse);
// Resets the driver (hidden, limits and position forgotten): the number of its buttons, or 0
// when it does not report itself installed.
int pointerReset(pc::Mouse& mouse);
void pointerShow(pc::Mouse& mouse);
// The position and the buttons now. An input query.
PointerState pointerStatus(pc::Mouse& mouse);
void pointerMoveTo(pc::Mouse& mouse, int x, int y);
void pointerLimits(pc::Mouse& mouse, int leastX, int leastY, int greatestX, int greatestY);

// pointerStatus into pointerX, pointerY and the button states.
void readPointer(SnarlgateState& s);

// What every newly drawn page does before it polls: reset, show, confine the pointer to
// x 0-630 and y 0-190, put it at (pointerX, pointerY) and read it. Without a driver it does
// nothing.
void pointerSetUp(SnarlgateState& s);

}  // namespace snarlgate
