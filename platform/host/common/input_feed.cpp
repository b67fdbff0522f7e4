/*
 * Passes a host's keystrokes, pointer positions and buttons on to the console's keyboard and mouse
 * driver. A timed keystroke is first sorted into a pointer key or a typed one, and pointerMove
 * decides the effect before a device is touched. Timed buttons and keyboard clicks share clicks_,
 * whose held releases come through releaseDue.
 */
#include "input_feed.hpp"

namespace pc {

void InputFeed::key(Console& console, const Key& key) { console.keyboard.press(key); }

PointerOutcome InputFeed::key(Console& console, const Key& key, Clock::time_point now) {
    const std::optional<PointerKey> pointerKey = pointerKeyOf(key);
    // A line being read or a key awaited takes every key as typed, these too.
    if (!pointerKey || console.readingTypedKeys()) {
        console.keyboard.press(key);
        return {};
    }
    const PointerMove move = pointerMove(console, *pointerKey, ends_);
    if (move.to) pointerAt(console, *move.to);
    // Space brings a press and no target, arrows and Tab at most a target, so the click lands
    // where the pointer already is.
    if (move.press) clicks_.clickUntil(console.mouse, MouseButton::left, now + keyboardClickHeld);
    return move.outcome;
}

void InputFeed::pointerAt(Console& console, PointerUnits units) { console.mouse.hostMove(units.x, units.y); }

void InputFeed::button(Console& console, MouseButton which, bool down) { console.mouse.hostButton(which, down); }

void InputFeed::buttonInBatch(Console& console, MouseButton which, bool down, Clock::time_point now) {
    clicks_.button(console.mouse, which, down, now);
}

void InputFeed::releaseDue(Console& console, Clock::time_point now) { clicks_.releaseDue(console.mouse, now); }

PointerUnits pointerUnitsOver(const Mouse& mouse, double x_px, double y_px, const PixelRect& picture) {
    const PointerLimits limits{mouse.xLeast(), mouse.xGreatest(), mouse.yLeast(), mouse.yGreatest()};
    return unitsAtPoint(x_px, y_px, picture, mouse.textMode(), limits);
}

}  // namespace pc
