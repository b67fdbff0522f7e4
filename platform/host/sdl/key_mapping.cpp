/*
 * Turns SDL key and text events into PC keystrokes. keyDown answers at once for keys without text,
 * such as arrows, Enter and Ctrl combinations; for a key that types, it stores the scan code in
 * pending_ and returns nothing, and text later joins that scan code to the character the layout
 * produced. The events must therefore arrive in SDL's order, key before its text, with endOfEvents
 * dropping what is left over. pending_ is the only state kept between calls; the rest is a
 * constant table and functions of their arguments.
 */
#include "private/key_mapping.hpp"

#include <array>
#include <string_view>

#include "platform/code_page_437.hpp"

namespace pc {

namespace {

// One row of the table that pcKeyPosition searches. Rows are keyed by SDL's physical scancode, not
// by the character, so the host's layout does not change a key's PC scan code.
struct KeyPlace {
    SDL_Scancode key;
    PcKeyPosition place;
};

// Set-1 scan codes of the PC keyboard, with the keys the enhanced keyboard added marked
// extended (they arrive behind an E0 prefix on the PC).
constexpr std::array keyPlaces = {
    KeyPlace{SDL_SCANCODE_ESCAPE, {1, false}},
    KeyPlace{SDL_SCANCODE_1, {2, false}},
    KeyPlace{SDL_SCANCODE_2, {3, false}},
    KeyPlace{SDL_SCANCODE_3, {4, false}},
    KeyPlace{SDL_SCANCODE_4, {5, false}},
    KeyPlace{SDL_SCANCODE_5, {6, false}},
    KeyPlace{SDL_SCANCODE_6, {7, false}},
    KeyPlace{SDL_SCANCODE_7, {8, false}},
    KeyPlace{SDL_SCANCODE_8, {9, false}},
    KeyPlace{SDL_SCANCODE_9, {10, false}},
    KeyPlace{SDL_SCANCODE_0, {11, false}},
    KeyPlace{SDL_SCANCODE_MINUS, {12, false}},
    KeyPlace{SDL_SCANCODE_EQUALS, {13, false}},
    KeyPlace{SDL_SCANCODE_BACKSPACE, {14, false}},
    KeyPlace{SDL_SCANCODE_TAB, {15, false}},
    KeyPlace{SDL_SCANCODE_Q, {16, false}},
    KeyPlace{SDL_SCANCODE_W, {17, false}},
    KeyPlace{SDL_SCANCODE_E, {18, false}},
    KeyPlace{SDL_SCANCODE_R, {19, false}},
    KeyPlace{SDL_SCANCODE_T, {20, false}},
    KeyPlace{SDL_SCANCODE_Y, {21, false}},
    KeyPlace{SDL_SCANCODE_U, {22, false}},
    KeyPlace{SDL_SCANCODE_I, {23, false}},
    KeyPlace{SDL_SCANCODE_O, {24, false}},
    KeyPlace{SDL_SCANCODE_P, {25, false}},
    KeyPlace{SDL_SCANCODE_LEFTBRACKET, {26, false}},
    KeyPlace{SDL_SCANCODE_RIGHTBRACKET, {27, false}},
    KeyPlace{SDL_SCANCODE_RETURN, {28, false}},
    KeyPlace{SDL_SCANCODE_LCTRL, {29, false}},
    KeyPlace{SDL_SCANCODE_A, {30, false}},
    KeyPlace{SDL_SCANCODE_S, {31, false}},
    KeyPlace{SDL_SCANCODE_D, {32, false}},
    KeyPlace{SDL_SCANCODE_F, {33, false}},
    KeyPlace{SDL_SCANCODE_G, {34, false}},
    KeyPlace{SDL_SCANCODE_H, {35, false}},
    KeyPlace{SDL_SCANCODE_J, {36, false}},
    KeyPlace{SDL_SCANCODE_K, {37, false}},
    KeyPlace{SDL_SCANCODE_L, {38, false}},
    KeyPlace{SDL_SCANCODE_SEMICOLON, {39, false}},
    KeyPlace{SDL_SCANCODE_APOSTROPHE, {40, false}},
    KeyPlace{SDL_SCANCODE_GRAVE, {41, false}},
    KeyPlace{SDL_SCANCODE_LSHIFT, {42, false}},
    KeyPlace{SDL_SCANCODE_BACKSLASH, {43, false}},
    KeyPlace{SDL_SCANCODE_NONUSHASH, {43, false}},
    KeyPlace{SDL_SCANCODE_Z, {44, false}},
    KeyPlace{SDL_SCANCODE_X, {45, false}},
    KeyPlace{SDL_SCANCODE_C, {46, false}},
    KeyPlace{SDL_SCANCODE_V, {47, false}},
    KeyPlace{SDL_SCANCODE_B, {48, false}},
    KeyPlace{SDL_SCANCODE_N, {49, false}},
    KeyPlace{SDL_SCANCODE_M, {50, false}},
    KeyPlace{SDL_SCANCODE_COMMA, {51, false}},
    KeyPlace{SDL_SCANCODE_PERIOD, {52, false}},
    KeyPlace{SDL_SCANCODE_SLASH, {53, false}},
    KeyPlace{SDL_SCANCODE_RSHIFT, {54, false}},
    KeyPlace{SDL_SCANCODE_KP_MULTIPLY, {55, false}},
    KeyPlace{SDL_SCANCODE_LALT, {56, false}},
    KeyPlace{SDL_SCANCODE_SPACE, {57, false}},
    KeyPlace{SDL_SCANCODE_CAPSLOCK, {58, false}},
    KeyPlace{SDL_SCANCODE_F1, {59, false}},
    KeyPlace{SDL_SCANCODE_F2, {60, false}},
    KeyPlace{SDL_SCANCODE_F3, {61, false}},
    KeyPlace{SDL_SCANCODE_F4, {62, false}},
    KeyPlace{SDL_SCANCODE_F5, {63, false}},
    KeyPlace{SDL_SCANCODE_F6, {64, false}},
    KeyPlace{SDL_SCANCODE_F7, {65, false}},
    KeyPlace{SDL_SCANCODE_F8, {66, false}},
    KeyPlace{SDL_SCANCODE_F9, {67, false}},
    KeyPlace{SDL_SCANCODE_F10, {68, false}},
    KeyPlace{SDL_SCANCODE_NUMLOCKCLEAR, {69, false}},
    KeyPlace{SDL_SCANCODE_SCROLLLOCK, {70, false}},
    KeyPlace{SDL_SCANCODE_KP_7, {71, false}},
    KeyPlace{SDL_SCANCODE_KP_8, {72, false}},
    KeyPlace{SDL_SCANCODE_KP_9, {73, false}},
    KeyPlace{SDL_SCANCODE_KP_MINUS, {74, false}},
    KeyPlace{SDL_SCANCODE_KP_4, {75, false}},
    KeyPlace{SDL_SCANCODE_KP_5, {76, false}},
    KeyPlace{SDL_SCANCODE_KP_6, {77, false}},
    KeyPlace{SDL_SCANCODE_KP_PLUS, {78, false}},
    KeyPlace{SDL_SCANCODE_KP_1, {79, false}},
    KeyPlace{SDL_SCANCODE_KP_2, {80, false}},
    KeyPlace{SDL_SCANCODE_KP_3, {81, false}},
    KeyPlace{SDL_SCANCODE_KP_0, {82, false}},
    KeyPlace{SDL_SCANCODE_KP_PERIOD, {83, false}},
    KeyPlace{SDL_SCANCODE_NONUSBACKSLASH, {86, false}},
    KeyPlace{SDL_SCANCODE_F11, {87, false}},
    KeyPlace{SDL_SCANCODE_F12, {88, false}},
    // The enhanced keyboard's extended keys.
    KeyPlace{SDL_SCANCODE_KP_ENTER, {28, true}},
    KeyPlace{SDL_SCANCODE_RCTRL, {29, true}},
    KeyPlace{SDL_SCANCODE_KP_DIVIDE, {53, true}},
    KeyPlace{SDL_SCANCODE_PRINTSCREEN, {55, true}},
    KeyPlace{SDL_SCANCODE_RALT, {56, true}},
    KeyPlace{SDL_SCANCODE_PAUSE, {70, true}},
    KeyPlace{SDL_SCANCODE_HOME, {71, true}},
    KeyPlace{SDL_SCANCODE_UP, {72, true}},
    KeyPlace{SDL_SCANCODE_PAGEUP, {73, true}},
    KeyPlace{SDL_SCANCODE_LEFT, {75, true}},
    KeyPlace{SDL_SCANCODE_RIGHT, {77, true}},
    KeyPlace{SDL_SCANCODE_END, {79, true}},
    KeyPlace{SDL_SCANCODE_DOWN, {80, true}},
    KeyPlace{SDL_SCANCODE_PAGEDOWN, {81, true}},
    KeyPlace{SDL_SCANCODE_INSERT, {82, true}},
    KeyPlace{SDL_SCANCODE_DELETE, {83, true}},
};

// Keys that change the keyboard's state but put nothing in its buffer.
bool isShiftOrLock(SDL_Scancode key) {
    // Left and right keys are both listed; a modifier missing here would go on through keyDown and
    // come out as a keystroke of its own.
    switch (key) {
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
        case SDL_SCANCODE_LGUI:
        case SDL_SCANCODE_RGUI:
        case SDL_SCANCODE_MODE:
        case SDL_SCANCODE_CAPSLOCK:
        case SDL_SCANCODE_NUMLOCKCLEAR: return true;
        default: return false;
    }
}

// The keypad keys, the period included, that type only while Num Lock is on; typesText adds that
// condition.
bool isKeypadDigit(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_0:
        case SDLK_KP_1:
        case SDLK_KP_2:
        case SDLK_KP_3:
        case SDLK_KP_4:
        case SDLK_KP_5:
        case SDLK_KP_6:
        case SDLK_KP_7:
        case SDLK_KP_8:
        case SDLK_KP_9:
        case SDLK_KP_PERIOD: return true;
        default: return false;
    }
}

// Whether the host's layout will send text for this key pressed with no Ctrl or Alt.
bool typesText(const SDL_Keysym& key) {
    const SDL_Keycode sym = key.sym;
    // SDL sets this mask bit in keycodes that stand for no character, such as arrows and function
    // keys. Without it the keycode is a character: 32 and up types text, while Enter (13), Esc
    // (27), Backspace (8), Tab (9) and Delete (127) do not.
    if (!(sym & SDLK_SCANCODE_MASK)) return sym >= 32 && sym != SDLK_DELETE;
    switch (sym) {
        case SDLK_KP_DIVIDE:
        case SDLK_KP_MULTIPLY:
        case SDLK_KP_MINUS:
        case SDLK_KP_PLUS: return true;
        // With Num Lock on, keypad 1 waits for its text "1"; with it off, keyDown sends character
        // 0 with scan code 79 at once, the keypad's End.
        default: return isKeypadDigit(sym) && (key.mod & KMOD_NUM);
    }
}

// The character a key without text makes on the PC: control codes for Enter, Esc,
// Backspace, Tab and Ctrl with a letter; 0 for the rest (arrows, function keys, Alt,
// Shift+Tab).
std::uint8_t controlCharacter(const SDL_Keysym& key, bool ctrl, bool alt) {
    // Comes before the switch so that Alt wins over Ctrl and over the named keys: Alt with A gives
    // character 0, and the scan code alone tells which key it was.
    if (alt) return 0;
    switch (key.sym) {
        case SDLK_RETURN:
        // Ctrl+Enter is line feed (10), plain Enter carriage return (13).
        case SDLK_KP_ENTER: return ctrl ? 10 : 13;
        case SDLK_ESCAPE: return 27;
        case SDLK_BACKSPACE: return ctrl ? 127 : 8;
        // Shift+Tab is the PC's back-tab, with no character.
        case SDLK_TAB: return ctrl || (key.mod & KMOD_SHIFT) ? 0 : 9;
        default: break;
    }
    // SDL's letter keycodes are the lower-case ones, with or without Shift, so one range is
    // enough: Ctrl+C gives 99 - 97 + 1 = 3 and Ctrl+Z gives 26.
    if (ctrl && key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<std::uint8_t>(key.sym - SDLK_a + 1);
    return 0;
}

// The next code point of UTF-8 text, or U+FFFD for a broken sequence.
char32_t nextCodePoint(std::string_view& text) {
    // The text must not be empty, since front() needs a byte; the loop in KeyTranslator::text
    // checks that before each call.
    const auto lead = static_cast<unsigned char>(text.front());
    // The lead byte's high bits give the sequence's length: 0x41 is 1 byte, 0xC3 is 2, 0xE2 is 3,
    // 0xF0 is 4. A continuation byte such as 0xA9 cannot lead, and gives 0.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // Also catches a sequence cut off by the end of the text. At least one byte is dropped on each
    // path, so the caller's loop ends.
    if (length == 0 || static_cast<int>(text.size()) < length) {
        text.remove_prefix(1);
        return 0xFFFD;
    }
    // The mask leaves the lead byte's payload: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        // Only the lead byte is dropped, because the byte that broke the sequence may itself begin
        // a good character.
        if ((next & 0xC0) != 0x80) {
            text.remove_prefix(1);
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: for 0xC3 0xA9, 3 << 6 | 0x29 makes 0xE9, the
        // letter é.
        code = code << 6 | (next & 0x3F);
    }
    text.remove_prefix(length);
    return code;
}

}  // namespace

PcKeyPosition pcKeyPosition(SDL_Scancode key) {
    for (const KeyPlace& entry : keyPlaces)
        if (entry.key == key) return entry.place;
    // Scan code 0 marks a key without a place in the table; keyDown still sends such a key if it
    // makes a character.
    return {};
}

std::uint8_t lockFlags(std::uint16_t modifiers) {
    return static_cast<std::uint8_t>(((modifiers & KMOD_NUM) ? keyflag::numLock : 0) |
                                     ((modifiers & KMOD_CAPS) ? keyflag::capsLock : 0));
}

WindowCommand windowCommandOf(const SDL_Keysym& key) {
    // Either Alt key counts here, unlike in keyDown, where the right one is left to AltGr.
    if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT))
        return WindowCommand::toggleFullScreen;
    if (key.sym == SDLK_F12) return WindowCommand::screenshot;
    return WindowCommand::none;
}

std::vector<Key> KeyTranslator::keyDown(const SDL_Keysym& key) {
    // Each key press, even of a modifier, forgets the earlier key, so a later text cannot take the
    // scan code of a key that never got its own.
    pending_.reset();
    if (isShiftOrLock(key.scancode)) return {};
    const bool ctrl = key.mod & KMOD_CTRL;
    // Right Alt alone is the layouts' AltGr, which types characters ('@' on many keyboards).
    const bool alt = key.mod & KMOD_LALT;
    const bool gui = key.mod & KMOD_GUI;
    const PcKeyPosition place = pcKeyPosition(key.scancode);
    std::uint8_t flags = lockFlags(key.mod);
    if (ctrl) flags |= keyflag::ctrl;

    // Scroll Lock and Pause are lock and hold keys by themselves; with Ctrl both are the
    // break key, scan code 70, Pause (as Break) from the extended set.
    if (key.scancode == SDL_SCANCODE_SCROLLLOCK || key.scancode == SDL_SCANCODE_PAUSE) {
        // Returns before the general path, which would otherwise send a keystroke for the key
        // pressed alone.
        if (!ctrl) return {};
        if (key.scancode == SDL_SCANCODE_PAUSE) flags |= keyflag::extended;
        return {Key{0, scancode::scrollLockBreak, flags}};
    }
    if (place.extended) flags |= keyflag::extended;

    if (typesText(key)) {
        if (!ctrl && !alt && !gui) {
            // Pressing A stores scan code 30 and sends nothing; the text "a" that follows makes
            // the keystroke.
            pending_ = Pending{place.scan, place.extended, true};
            return {};
        }
        // The combination is the keystroke; any text the layout adds for it is not typed.
        pending_ = Pending{place.scan, place.extended, false};
    }
    // Comes after pending_ is set, so that a combination with the GUI key sends nothing and its
    // text, if any comes, is dropped too.
    if (gui) return {};
    const std::uint8_t ch = controlCharacter(key, ctrl, alt);
    // A keystroke needs a scan code or a character; one of them is enough, as for the arrows,
    // which have character 0.
    if (place.scan == 0 && ch == 0) return {};
    return {Key{ch, place.scan, flags}};
}

std::vector<Key> KeyTranslator::text(const char* utf8, std::uint16_t modifiers) {
    // Taken and cleared at once, so one key press accounts for one text event only. Text that
    // comes with no key waiting is still typed.
    std::optional<Pending> typedBy = pending_;
    pending_.reset();
    if (typedBy && !typedBy->typesText) return {};
    std::vector<Key> keys;
    std::string_view rest(utf8);
    while (!rest.empty()) {
        const int code = unicodeToCp437(nextCodePoint(rest));
        // A skipped character does not use up typedBy, so the key's scan code goes to the first
        // character that is kept.
        if (code < 32) continue;  // not in the set, or a control the key itself sends
        // Supplies a scan code for the character by itself, which stands unless the waiting key
        // replaces it below. Only the lock bits are passed on, not Ctrl.
        Key key = keyForCharacter(static_cast<char>(code), lockFlags(modifiers));
        if (typedBy) {
            key.scan = typedBy->scan;
            if (typedBy->extended) key.flags |= keyflag::extended;
            // Further characters of the same text keep the scan code keyForCharacter gave them, as
            // they have no key press of their own.
            typedBy.reset();
        }
        keys.push_back(key);
    }
    return keys;
}

}  // namespace pc
