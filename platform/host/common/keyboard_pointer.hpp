#pragma once
// The keyboard pointer: the mouse driver's pointer moved and clicked from the keyboard, for a
// player with no mouse or who cannot aim one. Tab and Shift+Tab go to the next and previous
// place where a click counts in the program's wait (its page guide, in reading order), the
// arrow keys move the pointer one character cell, and Space clicks at it. The keys are the
// host's by what they are, whenever they come, except while the program reads typed keys
// (Console::readingTypedKeys): then they are the program's, as any key is. Every host applies
// them through its input feed (InputFeed::key with the time), which does what is decided here.
#include <chrono>
#include <cstddef>
#include <optional>

#include "common/pointer_mapping.hpp"
#include "platform/console.hpp"

namespace pc {

enum class PointerKey { nextPlace, previousPlace, up, down, left, right, click };

// The pointer key a keystroke is; empty for every other key. Tab (character 9) and Shift+Tab
// (the PC's back-tab: character 0 on the Tab key's scan code), the four arrow keys (the grey
// ones or the keypad's without Num Lock) and Space (character 32 on its own key); none of them
// with Ctrl. Enter is none: it reaches the program as always.
std::optional<PointerKey> pointerKeyOf(const Key& key);

// What Tab does after the last place and Shift+Tab before the first: a host that has nothing
// else to go to comes round to the other end; a page with controls of its own keeps the
// pointer where it is and moves on to them.
enum class PlaceEnds { wrap, stay };

// What a keystroke did, for a host to tell the player (the place's name, a page's focus).
struct PointerOutcome {
    enum class Kind {
        notPointer,    // not a pointer key, or the program reads typed keys: it went to the keyboard
        nothing,       // a pointer key with nothing to do: Tab, Shift+Tab or Space with no place
        movedToPlace,  // Tab or Shift+Tab: the pointer is on `place` now (from a place, the next
                       // or previous one; from elsewhere, the nearest after or before it in
                       // reading order, or with none there the first or the last)
        movedByCell,   // an arrow key: the pointer moved a cell (or stayed at the driver's limit)
        clicked,       // Space: the left button went down at the pointer; its release is due later
        passedLast,    // Tab on the last place: with PlaceEnds::wrap the pointer went to the
                       // first place, with PlaceEnds::stay it did not move
        passedFirst,   // Shift+Tab on the first place, likewise to the last one
    };
    Kind kind = Kind::notPointer;
    // The click place the pointer is on afterwards, an index into console.guide.clickPlaces();
    // empty when it is on none.
    std::optional<std::size_t> place;
    bool operator==(const PointerOutcome&) const = default;
};

// The decision alone, with no device touched: where `key` takes the pointer on the page of
// `console` (its mode, its pointer, its guide's click places), and whether it clicks there.
struct PointerMove {
    PointerOutcome outcome;
    std::optional<PointerUnits> to;  // where the pointer goes, when it moves
    bool press = false;              // the left button goes down at the pointer
};
PointerMove pointerMove(const Console& console, PointerKey key, PlaceEnds ends);

// How long a keyboard click holds the button down: long enough for any polling program to
// see it down, as a player's click is.
constexpr auto keyboardClickHeld = std::chrono::milliseconds(100);

}  // namespace pc
