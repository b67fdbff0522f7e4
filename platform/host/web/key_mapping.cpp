#include "private/key_mapping.hpp"

#include <array>

#include "common/utf8_front.hpp"
#include "platform/code_page_437.hpp"

namespace pc {

namespace {

struct KeyPlace {
    std::string_view code;
    std::uint8_t scan;
    bool extended;
};

// Set-1 scan codes of the PC keyboard by the page's key names, the enhanced keyboard's
// additions marked extended (they arrive behind an E0 prefix on the PC).
constexpr std::array keyPlaces = {
    KeyPlace{"Escape", 1, false},
    KeyPlace{"Digit1", 2, false},
    KeyPlace{"Digit2", 3, false},
    KeyPlace{"Digit3", 4, false},
    KeyPlace{"Digit4", 5, false},
    KeyPlace{"Digit5", 6, false},
    KeyPlace{"Digit6", 7, false},
    KeyPlace{"Digit7", 8, false},
    KeyPlace{"Digit8", 9, false},
    KeyPlace{"Digit9", 10, false},
    KeyPlace{"Digit0", 11, false},
    KeyPlace{"Minus", 12, false},
    KeyPlace{"Equal", 13, false},
    KeyPlace{"Backspace", 14, false},
    KeyPlace{"Tab", 15, false},
    KeyPlace{"KeyQ", 16, false},
    KeyPlace{"KeyW", 17, false},
    KeyPlace{"KeyE", 18, false},
    KeyPlace{"KeyR", 19, false},
    KeyPlace{"KeyT", 20, false},
    KeyPlace{"KeyY", 21, false},
    KeyPlace{"KeyU", 22, false},
    KeyPlace{"KeyI", 23, false},
    KeyPlace{"KeyO", 24, false},
    KeyPlace{"KeyP", 25, false},
    KeyPlace{"BracketLeft", 26, false},
    KeyPlace{"BracketRight", 27, false},
    KeyPlace{"Enter", 28, false},
    KeyPlace{"KeyA", 30, false},
    KeyPlace{"KeyS", 31, false},
    KeyPlace{"KeyD", 32, false},
    KeyPlace{"KeyF", 33, false},
    KeyPlace{"KeyG", 34, false},
    KeyPlace{"KeyH", 35, false},
    KeyPlace{"KeyJ", 36, false},
    KeyPlace{"KeyK", 37, false},
    KeyPlace{"KeyL", 38, false},
    KeyPlace{"Semicolon", 39, false},
    KeyPlace{"Quote", 40, false},
    KeyPlace{"Backquote", 41, false},
    KeyPlace{"Backslash", 43, false},
    KeyPlace{"KeyZ", 44, false},
    KeyPlace{"KeyX", 45, false},
    KeyPlace{"KeyC", 46, false},
    KeyPlace{"KeyV", 47, false},
    KeyPlace{"KeyB", 48, false},
    KeyPlace{"KeyN", 49, false},
    KeyPlace{"KeyM", 50, false},
    KeyPlace{"Comma", 51, false},
    KeyPlace{"Period", 52, false},
    KeyPlace{"Slash", 53, false},
    KeyPlace{"NumpadMultiply", 55, false},
    KeyPlace{"Space", 57, false},
    KeyPlace{"F1", 59, false},
    KeyPlace{"F2", 60, false},
    KeyPlace{"F3", 61, false},
    KeyPlace{"F4", 62, false},
    KeyPlace{"F5", 63, false},
    KeyPlace{"F6", 64, false},
    KeyPlace{"F7", 65, false},
    KeyPlace{"F8", 66, false},
    KeyPlace{"F9", 67, false},
    KeyPlace{"F10", 68, false},
    KeyPlace{"Numpad7", 71, false},
    KeyPlace{"Numpad8", 72, false},
    KeyPlace{"Numpad9", 73, false},
    KeyPlace{"NumpadSubtract", 74, false},
    KeyPlace{"Numpad4", 75, false},
    KeyPlace{"Numpad5", 76, false},
    KeyPlace{"Numpad6", 77, false},
    KeyPlace{"NumpadAdd", 78, false},
    KeyPlace{"Numpad1", 79, false},
    KeyPlace{"Numpad2", 80, false},
    KeyPlace{"Numpad3", 81, false},
    KeyPlace{"Numpad0", 82, false},
    KeyPlace{"NumpadDecimal", 83, false},
    KeyPlace{"IntlBackslash", 86, false},
    KeyPlace{"F11", 87, false},
    KeyPlace{"F12", 88, false},
    KeyPlace{"NumpadEnter", 28, true},
    KeyPlace{"NumpadDivide", 53, true},
    KeyPlace{"Home", 71, true},
    KeyPlace{"ArrowUp", 72, true},
    KeyPlace{"PageUp", 73, true},
    KeyPlace{"ArrowLeft", 75, true},
    KeyPlace{"ArrowRight", 77, true},
    KeyPlace{"End", 79, true},
    KeyPlace{"ArrowDown", 80, true},
    KeyPlace{"PageDown", 81, true},
    KeyPlace{"Insert", 82, true},
    KeyPlace{"Delete", 83, true},
};

const KeyPlace* placeOf(std::string_view code) {
    for (const KeyPlace& place : keyPlaces)
        if (place.code == code) return &place;
    return nullptr;
}

// The character of a key that types none of its own on the PC: control codes for Enter,
// Esc, Backspace, Tab and Ctrl with a letter; 0 for the rest (arrows, function keys, Alt, and
// Shift+Tab, the back-tab).
std::uint8_t controlCharacter(std::string_view code, bool ctrl, bool alt, bool shift) {
    if (alt) return 0;
    if (code == "Enter" || code == "NumpadEnter") return ctrl ? 10 : 13;
    if (code == "Escape") return 27;
    if (code == "Backspace") return ctrl ? 127 : 8;
    if (code == "Tab") return ctrl || shift ? 0 : 9;
    if (ctrl && code.size() == 4 && code.starts_with("Key")) return static_cast<std::uint8_t>(code[3] - 'A' + 1);
    return 0;
}

// The character a key's name is when it is one character alone ("a", "5", "é"; not "Enter").
std::optional<char32_t> onlyCharacter(std::string_view name) {
    if (name.size() == 1) {
        const auto byte = static_cast<unsigned char>(name[0]);
        return byte < 0x80 ? std::optional<char32_t>(byte) : std::nullopt;
    }
    if (name.empty()) return std::nullopt;
    const Utf8Front front = utf8Front(name);
    if (front.kind != Utf8Front::Kind::character || front.length != name.size()) return std::nullopt;
    return front.code;
}

}  // namespace

std::optional<Key> keystrokeOf(const PageKey& key) {
    std::uint8_t flags = (key.numLock ? keyflag::numLock : 0) | (key.capsLock ? keyflag::capsLock : 0);
    if (key.ctrl) flags |= keyflag::ctrl;
    // With Ctrl, Scroll Lock and Pause are the break key, scan code 70, Pause from the extended set.
    if (key.code == "ScrollLock" || key.code == "Pause") {
        if (!key.ctrl) return std::nullopt;
        if (key.code == "Pause") flags |= keyflag::extended;
        return Key{0, scancode::scrollLockBreak, flags};
    }
    if (key.meta) return std::nullopt;
    const KeyPlace* place = placeOf(key.code);
    if (place && place->extended) flags |= keyflag::extended;
    // A key whose name is one character types it, unless Ctrl or Alt makes it a combination.
    const std::optional<char32_t> character = onlyCharacter(key.key);
    if (!key.ctrl && !key.alt && character) {
        const int code = unicodeToCp437(*character);
        if (code >= 32) {
            Key typed = keyForCharacter(static_cast<char>(code), flags & (keyflag::numLock | keyflag::capsLock));
            if (place) typed.scan = place->scan;
            typed.flags = flags;
            return typed;
        }
    }
    const std::uint8_t ch = controlCharacter(key.code, key.ctrl, key.alt, key.shift);
    if (!place || (place->scan == 0 && ch == 0)) return std::nullopt;
    return Key{ch, place->scan, flags};
}

}  // namespace pc
