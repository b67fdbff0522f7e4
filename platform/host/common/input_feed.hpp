#pragma once
// The one way a host's input reaches the console's input devices. Each host turns its own
// events (SDL's, the terminal's bytes, the page's, a script's lines) into the machine's few
// kinds of input: a keystroke, the pointer at a place of the mouse driver's grid, a button
// going down or up. The feed applies them to the keyboard and the mouse driver, with the rules
// that hold whichever host they came from. A new input device of the console is fed here, so
// that every host reaches it through the same calls.
#include <chrono>
#include <optional>

#include "common/keyboard_pointer.hpp"
#include "common/picture_layout.hpp"
#include "common/pointer_mapping.hpp"
#include "common/quick_clicks.hpp"
#include "platform/console.hpp"

namespace pc {

class InputFeed {
public:
    using Clock = QuickClicks::Clock;

    // `ends`: what the keyboard pointer's Tab does after the last place (keyboard_pointer.hpp).
    explicit InputFeed(PlaceEnds ends = PlaceEnds::wrap) : ends_(ends) {}

    // --- the keyboard ---
    // A keystroke arrives: trapped, taken as a break or put in the key buffer.
    void key(Console& console, const Key& key);
    // A keystroke arrives from the player at `now`, in the host's clock (real time for a live
    // host; the run's time for the script player). The keyboard pointer's keys move the pointer
    // or click at it and never reach the keyboard, except while the program reads typed keys;
    // a click's button goes down now and comes up at the first input query keyboardClickHeld
    // later (releaseDue, nextRelease). Any other key goes on as key() takes it. Says what the
    // keystroke did.
    PointerOutcome key(Console& console, const Key& key, Clock::time_point now);

    // --- the mouse ---
    // The pointer is at `units` of the driver's 640 x 200 grid; the driver keeps it within its
    // limits and, in text mode, on a whole cell. A move to where the pointer already is still
    // redraws the text pointer.
    void pointerAt(Console& console, PointerUnits units);
    // A button goes down or up now, at the pointer, as the host says exactly when (a script):
    // every press and release counts.
    void button(Console& console, MouseButton which, bool down);

    // A live host's buttons, by the rule of quick_clicks.hpp: a press and release that come
    // in one batch of the host's input are applied 50 ms apart.
    // A new batch of the host's input begins (one read, one round of waiting events).
    void startBatch() { clicks_.startBatch(); }
    // A button went down or up on the host at `now`; the driver sees what is due now.
    void buttonInBatch(Console& console, MouseButton which, bool down, Clock::time_point now);
    // An input query at `now`: the held-back releases (a quick click's, a keyboard click's)
    // that are due come now.
    void releaseDue(Console& console, Clock::time_point now);
    // When the first held-back release falls due; none while none is held back. A poll sleeps
    // no longer than this.
    std::optional<Clock::time_point> nextRelease() const { return clicks_.nextRelease(); }

private:
    PlaceEnds ends_;
    QuickClicks clicks_;
};

// Where a point over the picture falls on the driver's grid now: in the mode the driver reports
// in, within its limits (see pointer_mapping.hpp). `picture` is where the picture lies, in the
// point's own pixels (a window's drawable, a page's unit square).
PointerUnits pointerUnitsOver(const Mouse& mouse, double x_px, double y_px, const PixelRect& picture);

}  // namespace pc
