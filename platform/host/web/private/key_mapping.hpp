#pragma once
// The page's keys as PC keystrokes: a KeyboardEvent's `code` (the key's physical place) gives
// the PC scan code, its `key` (what the layout makes of it) the character, and the modifier
// and lock state the keyboard-flag byte (Ctrl 0x04, Num Lock 0x20, Caps Lock 0x40, 0x80 for
// the enhanced keyboard's extended keys).
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/keyboard.hpp"

namespace pc {

struct PageKey {
    std::string_view code;  // KeyboardEvent.code: "KeyA", "Enter", "Numpad7"
    std::string_view key;   // KeyboardEvent.key as UTF-8: "a", "Enter", "Unidentified"
    bool ctrl = false, alt = false, meta = false;
    bool capsLock = false, numLock = false;
    bool shift = false;  // Shift held: read for the keys that type no character (Shift+Tab)
};

// The keystroke a key going down makes; none for modifiers, lock keys and keys the PC lacks
// that type nothing.
std::optional<Key> keystrokeOf(const PageKey& key);

}  // namespace pc
