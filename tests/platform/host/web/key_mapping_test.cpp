// The page's keys as PC keystrokes, built natively: the web build's key mapping has no
// emscripten in it.
#include "private/key_mapping.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using pc::Key;
using pc::keyflag::capsLock;
using pc::keyflag::ctrl;
using pc::keyflag::extended;
using pc::keyflag::numLock;

// The bare booleans in a case fill PageKey by position after its two texts. Going by the cases,
// the first is Ctrl, the third the system key, the fourth and fifth the two locks and the sixth
// Shift, so a new member in the middle would shift the meaning of every later one.
struct KeyCase {
    const char* what;
    pc::PageKey key;
    // Empty means the key makes no keystroke. That differs from a Key whose character is 0, such
    // as the up arrow's {0, 72, extended}, which is a real stroke.
    std::optional<Key> stroke;
};

TEST(WebKeyMapping, EachKeyMakesItsKeystroke) {
    // The first text of a key fixes the scan code and the second the character: {"KeyQ", "a"}
    // gives 'a' with scan code 16. Ctrl changes the character and leaves the scan code, so Enter
    // stays 28 while 13 becomes 10.
    const KeyCase cases[] = {
        {"a digit types itself with its key's scan code", {"Digit5", "5"}, Key{'5', 6, 0}},
        {"a letter as the layout gives it", {"KeyQ", "a"}, Key{'a', 16, 0}},
        {"a shifted letter", {"KeyA", "A"}, Key{'A', 30, 0}},
        {"a decimal comma typed as such", {"NumpadDecimal", ","}, Key{',', 83, 0}},
        {"a character past ASCII in code page 437", {"Semicolon", "\xc3\xa9"}, Key{0x82, 39, 0}},
        {"Enter", {"Enter", "Enter"}, Key{13, 28, 0}},
        {"the keypad's Enter is extended", {"NumpadEnter", "Enter"}, Key{13, 28, extended}},
        {"Escape", {"Escape", "Escape"}, Key{27, 1, 0}},
        {"Backspace", {"Backspace", "Backspace"}, Key{8, 14, 0}},
        {"Tab", {"Tab", "Tab"}, Key{9, 15, 0}},
        {"Shift+Tab is the back-tab, no character",
         {"Tab", "Tab", false, false, false, false, false, true},
         Key{0, 15, 0}},
        {"an arrow has no character", {"ArrowUp", "ArrowUp"}, Key{0, 72, extended}},
        {"Ctrl with a letter is its control code", {"KeyC", "c", true}, Key{3, 46, ctrl}},
        {"Ctrl+Enter is a line feed", {"Enter", "Enter", true}, Key{10, 28, ctrl}},
        {"Ctrl+Pause is the extended Break", {"Pause", "Pause", true}, Key{0, 70, ctrl | extended}},
        {"Pause alone is nothing", {"Pause", "Pause"}, std::nullopt},
        {"a modifier alone is nothing", {"ShiftLeft", "Shift"}, std::nullopt},
        {"a phone's unnamed key is nothing", {"", "Unidentified"}, std::nullopt},
        {"a key with the system key held is the system's", {"KeyA", "a", false, false, true}, std::nullopt},
        {"the locks go into the flag byte",
         {"KeyA", "A", false, false, false, true, true},
         Key{'A', 30, capsLock | numLock}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Two optionals are equal when both are empty or both hold equal keys, so a stroke made
        // where none is due fails too.
        EXPECT_EQ(pc::keystrokeOf(c.key), c.stroke);
    }
}

}  // namespace
