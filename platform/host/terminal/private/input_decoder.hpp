#pragma once
// Turns the bytes a terminal sends into keystrokes and mouse events of the console.
//
// A pure parser: it keeps only what it needs between reads (a sequence cut at the end of a
// read, the buttons a legacy mouse report left down), so any split of the same bytes over
// reads gives the same events.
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

class InputDecoder {
public:
    // Where the screen's top left cell is in the terminal: `columns` and `rows` of margin
    // before it. Mouse reports are taken relative to it, clamped to the screen.
    void setOrigin(int columns, int rows) {
        originColumns_ = columns;
        originRows_ = rows;
    }

    // Decodes the bytes of one read. A sequence cut at the end is held for the next call.
    std::vector<InputEvent> feed(std::string_view bytes);

    // Whether bytes are held that a following read could complete (a lone ESC, half a
    // sequence, part of a UTF-8 character).
    bool waitingForMore() const { return !held_.empty(); }

    // Nothing followed in time: a lone ESC is the Esc key; half a sequence or half a
    // character is dropped.
    std::vector<InputEvent> expire();

private:
    // Decodes from the front of held_; returns the bytes taken, 0 when more are needed.
    std::size_t decodeOne(std::vector<InputEvent>& out);
    std::size_t decodeEscape(std::vector<InputEvent>& out);
    std::size_t decodeUtf8(std::vector<InputEvent>& out);
    void mouseReport(int code, int column, int row, bool release, std::vector<InputEvent>& out);

    std::string held_;
    bool lastWasCarriageReturn_ = false;
    bool legacyDown_[3] = {false, false, false};
    int originColumns_ = 0, originRows_ = 0;
};

}  // namespace pc
