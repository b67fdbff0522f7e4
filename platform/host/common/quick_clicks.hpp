#pragma once
// A press and its release that reach the host together (a tap, a remote desktop, an
// automation tool) would be over before a polling program looks: the press is applied at
// once, the release held back until the first input query 50 ms or more later. Further
// clicks of the same batch count with the first, as presses between two polls do.
#include <array>
#include <chrono>
#include <optional>

#include "platform/mouse.hpp"

namespace pc {

class QuickClicks {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto heldFor = std::chrono::milliseconds(50);

    // A new batch of the host's input begins.
    void startBatch() {
        for (Button& b : buttons_) b.pressedThisBatch = false;
    }
    // A button went down or up on the host; applies to `mouse` what is due now.
    void button(Mouse& mouse, MouseButton button, bool down, Clock::time_point now);
    // A click made for the player (a keyboard click): the button goes down now, a release
    // still held back going first, and comes up at the first input query from `releaseAt`.
    void clickUntil(Mouse& mouse, MouseButton button, Clock::time_point releaseAt);
    // An input query: the held-back releases that are due come now.
    void releaseDue(Mouse& mouse, Clock::time_point now);
    // When the first held-back release falls due; none while none is held back.
    std::optional<Clock::time_point> nextRelease() const;

private:
    struct Button {
        bool pressedThisBatch = false;
        std::optional<Clock::time_point> releaseAt;
    };
    std::array<Button, 3> buttons_{};
};

}  // namespace pc
