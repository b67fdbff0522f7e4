#pragma once
// Turns the bytes a terminal sends into keystrokes and mouse events of the console.
//
// A pure parser: it keeps only what it needs between reads (a sequence cut at the end of a
// read, the buttons a legacy mouse report left down), so any split of the same bytes over
// reads gives the same events. It knows the sequences xterm-compatible terminals and the
// Linux console send for the keys that type nothing, and those of the terminal's own entry
// in the terminal database, which come first. Esc followed by a key is the key with Alt held,
// as terminals send such a chord.
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.hpp"
#include "platform/mouse.hpp"
#include "platform/text_screen.hpp"

namespace pc {

struct InputEvent {
    enum class Kind { key, mouseMove, mouseButton, suspend };
    Kind kind = Kind::key;
    Key key{};                               // kind key
    int x = 0, y = 0;                        // kind mouseMove: on the 640 x 200 grid
    MouseButton button = MouseButton::left;  // kind mouseButton
    bool down = false;                       // kind mouseButton
    bool operator==(const InputEvent&) const = default;

    static InputEvent keystroke(Key key) { return {Kind::key, key, 0, 0, MouseButton::left, false}; }
    static InputEvent move(int x, int y) { return {Kind::mouseMove, {}, x, y, MouseButton::left, false}; }
    static InputEvent press(MouseButton b, bool down) { return {Kind::mouseButton, {}, 0, 0, b, down}; }
    static InputEvent suspendAsked() { return {Kind::suspend, {}, 0, 0, MouseButton::left, false}; }
};

// Size of a terminal cell on the mouse driver's grid in text mode.
constexpr int cellWidth_units = 8;
constexpr int cellHeight_units = 8;

// Ctrl+Z, which asks for the program to be suspended.
constexpr char suspendByte = 0x1A;

// A key as a terminal sends it: the bytes, and the PC key they stand for.
struct KeySequence {
    std::string bytes;
    Key key;
};

// The keys the terminal database names (kf1, kcuu1, khome, ...), each with the PC key it is.
struct NamedKey {
    const char* name;
    Key key;
};
const std::vector<NamedKey>& terminalDatabaseKeys();

class InputDecoder {
public:
    // `keys`: the terminal's own sequences, taken before the common ones; sequences that do
    // not start with ESC are left to the common rules.
    explicit InputDecoder(std::vector<KeySequence> keys = {});

    // Where the screen's top left cell is in the terminal: `columns` and `rows` of margin
    // before it. Mouse reports are taken relative to it, clamped to the screen.
    void setOrigin(int columns, int rows) {
        originColumns_ = columns;
        originRows_ = rows;
    }

    // Decodes the bytes of one read. A sequence cut at the end is held for the next call.
    std::vector<InputEvent> feed(std::string_view bytes);

    // Whether bytes are held that a following read could complete (a lone ESC, which may
    // begin an Alt chord or a sequence; half a sequence; part of a UTF-8 character).
    bool waitingForMore() const { return !held_.empty(); }

    // Nothing followed in time: a lone ESC is the Esc key (and two are two); half a sequence
    // or half a character is dropped.
    std::vector<InputEvent> expire();

private:
    // Decodes from the front of `h`; returns the bytes taken, 0 when more are needed.
    std::size_t decodeOne(std::string_view h, std::vector<InputEvent>& out);
    std::size_t decodeEscape(std::string_view h, std::vector<InputEvent>& out);
    std::size_t decodeAltChord(std::string_view h, std::vector<InputEvent>& out);
    std::size_t decodeUtf8(std::string_view h, std::vector<InputEvent>& out);
    // The terminal's own sequence at the front of `h`: its length (0 when none), or
    // std::string::npos when `h` may yet become one.
    std::size_t ownSequence(std::string_view h, std::vector<InputEvent>& out) const;
    void mouseReport(int code, int column, int row, bool release, std::vector<InputEvent>& out);

    std::vector<KeySequence> keys_;
    std::string held_;
    bool lastWasCarriageReturn_ = false;
    bool legacyDown_[3] = {false, false, false};
    int originColumns_ = 0, originRows_ = 0;
};

}  // namespace pc
