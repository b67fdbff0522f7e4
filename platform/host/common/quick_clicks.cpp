/*
 * Sits between the host's button events and the mouse, delaying a release that would follow its
 * press too closely. Each button has its own state: a set releaseAt means the mouse still sees it
 * down. The caller starts each batch before passing its events, and calls releaseDue on later
 * queries to let the button up.
 */
#include "quick_clicks.hpp"

namespace pc {

void QuickClicks::button(Mouse& mouse, MouseButton which, bool down, Clock::time_point now) {
    Button& b = buttons_[static_cast<int>(which)];
    if (down) {
        if (b.releaseAt) {
            if (b.pressedThisBatch) return;  // another click of the same batch
            // A press of a later batch: the held-back release goes first.
            b.releaseAt.reset();
            mouse.hostButton(which, false);
        }
        mouse.hostButton(which, true);
        b.pressedThisBatch = true;
        return;
    }
    // A release is already pending, so its time stands and is not pushed back.
    if (b.releaseAt) return;
    // Only a press from this same batch needs holding; one from an earlier batch is released at
    // once.
    if (b.pressedThisBatch) {
        b.releaseAt = now + heldFor;
        return;
    }
    mouse.hostButton(which, false);
}

void QuickClicks::clickUntil(Mouse& mouse, MouseButton which, Clock::time_point releaseAt) {
    Button& b = buttons_[static_cast<int>(which)];
    if (b.releaseAt) mouse.hostButton(which, false);
    mouse.hostButton(which, true);
    b.releaseAt = releaseAt;
}

void QuickClicks::releaseDue(Mouse& mouse, Clock::time_point now) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        Button& b = buttons_[i];
        if (!b.releaseAt || now < *b.releaseAt) continue;
        b.releaseAt.reset();
        mouse.hostButton(static_cast<MouseButton>(i), false);
    }
}

std::optional<QuickClicks::Clock::time_point> QuickClicks::nextRelease() const {
    std::optional<Clock::time_point> first;
    for (const Button& b : buttons_)
        if (b.releaseAt && (!first || *b.releaseAt < *first)) first = b.releaseAt;
    return first;
}

}  // namespace pc
