#pragma once
// The host's keys as PC keystrokes: character code, PC scan code and the keyboard-flag byte
// (Ctrl 0x04, Num Lock 0x20, Caps Lock 0x40 from the host's lock state, 0x80 for keys of the
// enhanced keyboard's extended set).
//
// A key that types a character reaches the window twice: as the key going down and as the
// text the host's keyboard layout makes of it. The character comes from the text (so every
// layout types what its keys say) and the scan code from the key (the physical position, as
// on the PC); keys without text (Enter, arrows, Ctrl combinations) make their keystroke at once.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/keyboard.hpp"

namespace pc {

// A key's place on the PC keyboard.
struct PcKeyPosition {
    std::uint8_t scan = 0;  // scan code; 0 for a key the PC keyboard does not have
    bool extended = false;  // one of the enhanced keyboard's extended keys
    bool operator==(const PcKeyPosition&) const = default;
};
PcKeyPosition pcKeyPosition(SDL_Scancode key);

// The Num Lock and Caps Lock bits of the flag byte for the host's modifier state.
std::uint8_t lockFlags(std::uint16_t modifiers);

// Keys the window keeps for itself; they never reach the program.
enum class WindowCommand { none, toggleFullScreen, screenshot };
WindowCommand windowCommandOf(const SDL_Keysym& key);

class KeyTranslator {
public:
    // A key goes down (or repeats): the keystrokes it makes at once. A key whose character
    // comes with the following text makes none yet; modifiers and lock keys make none.
    std::vector<Key> keyDown(const SDL_Keysym& key);
    // Text from the host's layout (UTF-8): one keystroke per character the PC set has, the
    // first with the scan code of the key that typed it.
    std::vector<Key> text(const char* utf8, std::uint16_t modifiers);
    // The events of one pump are over: a key still waiting for its text gets none.
    void endOfEvents() { pending_.reset(); }

private:
    struct Pending {
        std::uint8_t scan = 0;
        bool extended = false;
        bool typesText = true;  // false: the text that follows belongs to a combination already sent
    };
    std::optional<Pending> pending_;
};

}  // namespace pc
