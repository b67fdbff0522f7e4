#include "private/input_decoder.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "common/utf8_front.hpp"
#include "platform/code_page_437.hpp"

namespace pc {

namespace {

constexpr char esc = '\x1b';

// Keys of the PC keyboard that type no character: character 0 and their scan code.
namespace scan {
constexpr std::uint8_t f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67, f10 = 68,
                       f11 = 133, f12 = 134;
constexpr std::uint8_t home = 71, up = 72, pageUp = 73, left = 75, right = 77, end = 79, down = 80, pageDown = 81,
                       insert = 82, del = 83;
}  // namespace scan

// The grey cursor block belongs to the enhanced keyboard's extended set; the function keys
// do not.
Key greyKey(std::uint8_t scanCode) { return {0, scanCode, keyflag::extended}; }
Key functionKey(std::uint8_t scanCode) { return {0, scanCode, 0}; }

// Splits "a;b;c" into numbers; an empty field reads as 0, as terminals mean it.
std::vector<int> numbersOf(std::string_view text) {
    std::vector<int> numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        const std::string_view field = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        int value = 0;
        // A number too long for an int stands for the far end it points to.
        if (std::from_chars(field.data(), field.data() + field.size(), value).ec == std::errc::result_out_of_range)
            value = field[0] == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        numbers.push_back(value);
        if (end == std::string_view::npos) return numbers;
        start = end + 1;
    }
}

// A key of a CSI sequence: its final byte, and the first number for "~" sequences.
std::optional<Key> csiKey(char final, int first) {
    switch (final) {
        case 'A': return greyKey(scan::up);
        case 'B': return greyKey(scan::down);
        case 'C': return greyKey(scan::right);
        case 'D': return greyKey(scan::left);
        case 'H': return greyKey(scan::home);
        case 'F': return greyKey(scan::end);
        case 'P': return functionKey(scan::f1);
        case 'Q': return functionKey(scan::f2);
        case 'R': return functionKey(scan::f3);
        case 'S': return functionKey(scan::f4);
        case 'Z': return Key{0, scancode::tab, 0};  // Shift+Tab
        case '~': break;
        default: return std::nullopt;
    }
    switch (first) {
        case 1:
        case 7: return greyKey(scan::home);
        case 2: return greyKey(scan::insert);
        case 3: return greyKey(scan::del);
        case 4:
        case 8: return greyKey(scan::end);
        case 5: return greyKey(scan::pageUp);
        case 6: return greyKey(scan::pageDown);
        case 11: return functionKey(scan::f1);
        case 12: return functionKey(scan::f2);
        case 13: return functionKey(scan::f3);
        case 14: return functionKey(scan::f4);
        case 15: return functionKey(scan::f5);
        case 17: return functionKey(scan::f6);
        case 18: return functionKey(scan::f7);
        case 19: return functionKey(scan::f8);
        case 20: return functionKey(scan::f9);
        case 21: return functionKey(scan::f10);
        case 23: return functionKey(scan::f11);
        case 24: return functionKey(scan::f12);
        default: return std::nullopt;
    }
}

std::optional<Key> ss3Key(char final) {
    switch (final) {
        case 'P': return functionKey(scan::f1);
        case 'Q': return functionKey(scan::f2);
        case 'R': return functionKey(scan::f3);
        case 'S': return functionKey(scan::f4);
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'H':
        case 'F': return csiKey(final, 0);
        default: return std::nullopt;
    }
}

// The Linux console's F1-F5: ESC [ [ and a letter A-E.
std::optional<Key> linuxConsoleKey(char letter) {
    if (letter < 'A' || letter > 'E') return std::nullopt;
    return functionKey(static_cast<std::uint8_t>(scan::f1 + (letter - 'A')));
}

// Mouse report button codes: the low two bits name the button, 32 marks motion, 64 the wheel.
constexpr int motionBit = 32;
constexpr int wheelBit = 64;
constexpr int extraButtonsBit = 128;
constexpr int noButton = 3;
// A report names a cell far beyond any screen only in error; held there, the position stays
// a plain number on the driver's grid, where the driver's limits take it.
constexpr int maxReportCell = 10000;

MouseButton buttonOf(int code) {
    switch (code & 3) {
        case 0: return MouseButton::left;
        case 1: return MouseButton::middle;
        default: return MouseButton::right;
    }
}

}  // namespace

const std::vector<NamedKey>& terminalDatabaseKeys() {
    static const std::vector<NamedKey> keys = {
        {"kf1", functionKey(scan::f1)},   {"kf2", functionKey(scan::f2)},     {"kf3", functionKey(scan::f3)},
        {"kf4", functionKey(scan::f4)},   {"kf5", functionKey(scan::f5)},     {"kf6", functionKey(scan::f6)},
        {"kf7", functionKey(scan::f7)},   {"kf8", functionKey(scan::f8)},     {"kf9", functionKey(scan::f9)},
        {"kf10", functionKey(scan::f10)}, {"kf11", functionKey(scan::f11)},   {"kf12", functionKey(scan::f12)},
        {"kcuu1", greyKey(scan::up)},     {"kcud1", greyKey(scan::down)},     {"kcuf1", greyKey(scan::right)},
        {"kcub1", greyKey(scan::left)},   {"khome", greyKey(scan::home)},     {"kend", greyKey(scan::end)},
        {"kich1", greyKey(scan::insert)}, {"kdch1", greyKey(scan::del)},      {"knp", greyKey(scan::pageDown)},
        {"kpp", greyKey(scan::pageUp)},   {"kcbt", Key{0, scancode::tab, 0}},  // Shift+Tab
    };
    return keys;
}

InputDecoder::InputDecoder(std::vector<KeySequence> keys) {
    // Only sequences that begin with ESC need telling apart from typing; the rest (a BS for
    // Backspace, say) the common rules read the same way.
    for (KeySequence& k : keys)
        if (k.bytes.size() >= 2 && k.bytes[0] == esc) keys_.push_back(std::move(k));
}

std::vector<InputEvent> InputDecoder::feed(std::string_view bytes) {
    held_.append(bytes);
    std::vector<InputEvent> out;
    while (!held_.empty()) {
        const std::size_t taken = decodeOne(held_, out);
        if (taken == 0) break;
        held_.erase(0, taken);
    }
    return out;
}

std::vector<InputEvent> InputDecoder::expire() {
    std::vector<InputEvent> out;
    // Esc pressed once, or twice in quick succession.
    if (held_.find_first_not_of(esc) == std::string::npos)
        for (std::size_t i = 0; i < held_.size(); ++i) out.push_back(InputEvent::keystroke(keyForCharacter(esc)));
    held_.clear();
    return out;
}

std::size_t InputDecoder::decodeOne(std::string_view h, std::vector<InputEvent>& out) {
    const auto byte = static_cast<unsigned char>(h[0]);
    const bool afterCarriageReturn = lastWasCarriageReturn_;
    lastWasCarriageReturn_ = byte == '\r';
    auto key = [&](Key k) { out.push_back(InputEvent::keystroke(k)); };

    if (byte == esc) return decodeEscape(h, out);
    if (byte >= 0x80) return decodeUtf8(h, out);
    if (byte >= 0x20 && byte < 0x7F) {
        key(keyForCharacter(static_cast<char>(byte)));
    } else if (byte == '\r') {
        key(keyForCharacter('\r'));
    } else if (byte == '\n') {
        // Enter arrives as CR, or LF from some terminals; CR LF together is one Enter.
        if (!afterCarriageReturn) key(keyForCharacter('\r'));
    } else if (byte == 0x7F || byte == '\b') {
        key(keyForCharacter('\b'));
    } else if (byte == '\t') {
        key(keyForCharacter('\t'));
    } else if (byte == suspendByte) {
        // Ctrl+Z suspends, as in other full-screen terminal programs; the programs have no
        // use for it as a key.
        out.push_back(InputEvent::suspendAsked());
    } else if (byte >= 1 && byte <= 26) {
        // Ctrl with a letter: the control character, the letter's scan code, Ctrl held.
        // Ctrl+C comes here too, as a keystroke, so the program's own break rules apply.
        const Key letter = keyForCharacter(static_cast<char>('a' + byte - 1));
        key({byte, letter.scan, keyflag::ctrl});
    }
    // NUL and the codes 28-31 type nothing the console knows.
    return 1;
}

std::size_t InputDecoder::ownSequence(std::string_view h, std::vector<InputEvent>& out) const {
    const KeySequence* longest = nullptr;
    for (const KeySequence& k : keys_) {
        if (h.starts_with(k.bytes)) {
            if (!longest || k.bytes.size() > longest->bytes.size()) longest = &k;
        } else if (std::string_view(k.bytes).starts_with(h)) {
            return std::string::npos;  // the rest may be on its way
        }
    }
    if (!longest) return 0;
    out.push_back(InputEvent::keystroke(longest->key));
    return longest->bytes.size();
}

std::size_t InputDecoder::decodeEscape(std::string_view h, std::vector<InputEvent>& out) {
    if (h.size() < 2) return 0;
    // The terminal's own keys first, but never in place of a mouse report.
    const bool isMouseReport = h.size() >= 3 && h[1] == '[' && (h[2] == 'M' || h[2] == '<');
    if (!isMouseReport) {
        const std::size_t own = ownSequence(h, out);
        if (own == std::string::npos) return 0;
        if (own > 0) return own;
    }
    if (h[1] == 'O') {
        if (h.size() < 3) return 0;
        if (auto k = ss3Key(h[2])) out.push_back(InputEvent::keystroke(*k));
        return 3;
    }
    if (h[1] != '[') return decodeAltChord(h, out);
    if (h.size() < 3) return 0;
    if (h[2] == '[') {
        if (h.size() < 4) return 0;
        if (auto k = linuxConsoleKey(h[3])) out.push_back(InputEvent::keystroke(*k));
        return 4;
    }
    if (h[2] == 'M') {
        // A legacy mouse report from a terminal without the SGR form: three bytes, each
        // offset by 32.
        if (h.size() < 6) return 0;
        const int code = static_cast<unsigned char>(h[3]) - 32;
        const int column = static_cast<unsigned char>(h[4]) - 32;
        const int row = static_cast<unsigned char>(h[5]) - 32;
        const bool motion = code & motionBit;
        if (!motion && (code & 3) == noButton && !(code & wheelBit)) {
            // The legacy report does not say which button went up: all of them did.
            out.push_back(InputEvent::move(cellWidth_units * (std::max(column, 1) - 1),
                                           cellHeight_units * (std::max(row, 1) - 1)));
            for (int b = 0; b < 3; ++b) {
                if (!legacyDown_[b]) continue;
                legacyDown_[b] = false;
                out.push_back(InputEvent::press(static_cast<MouseButton>(b), false));
            }
        } else {
            if (!motion && !(code & (wheelBit | extraButtonsBit))) legacyDown_[static_cast<int>(buttonOf(code))] = true;
            mouseReport(code, column, row, false, out);
        }
        return 6;
    }
    std::size_t i = 2;
    while (i < h.size()) {
        const auto c = static_cast<unsigned char>(h[i]);
        if (c >= 0x40 && c <= 0x7E) break;   // the final byte
        if (c < 0x20 || c > 0x3F) return i;  // broken off: drop what came so far
        ++i;
    }
    if (i == h.size()) return 0;
    const char final = h[i];
    const std::string_view params = h.substr(2, i - 2);
    if (!params.empty() && params[0] == '<') {
        if (final == 'M' || final == 'm') {
            const std::vector<int> n = numbersOf(params.substr(1));
            if (n.size() == 3) mouseReport(n[0], n[1], n[2], final == 'm', out);
        }
    } else if (params.empty() || (params[0] >= '0' && params[0] <= '9')) {
        const std::vector<int> n = numbersOf(params);
        if (auto k = csiKey(final, n.empty() ? 0 : n[0])) out.push_back(InputEvent::keystroke(*k));
    }
    return i + 1;
}

std::size_t InputDecoder::decodeAltChord(std::string_view h, std::vector<InputEvent>& out) {
    if (h[1] == esc) {
        // ESC ESC and a sequence is that key with Alt held, as some terminals send it;
        // before anything else the first ESC is the Esc key, pressed twice.
        if (h.size() < 3) return 0;
        if (h[2] == '[' || h[2] == 'O') return 1;
        out.push_back(InputEvent::keystroke(keyForCharacter(esc)));
        return 1;
    }
    // ESC and the key: the key with Alt held, which types no character (as in the window).
    std::vector<InputEvent> chord;
    const std::size_t taken = decodeOne(h.substr(1), chord);
    if (taken == 0) return 0;
    for (InputEvent& event : chord) {
        if (event.kind == InputEvent::Kind::key) {
            event.key.ch = 0;
            if (event.key.scan == 0) continue;  // a character with no key of its own on the PC
        }
        out.push_back(event);
    }
    return 1 + taken;
}

std::size_t InputDecoder::decodeUtf8(std::string_view h, std::vector<InputEvent>& out) {
    const Utf8Front front = utf8Front(h);
    if (front.kind == Utf8Front::Kind::unfinished) return 0;
    // A broken character is dropped; the byte that broke it may start the next.
    if (front.kind == Utf8Front::Kind::broken) return front.length;
    // Characters of the PC set arrive as their code; others cannot be typed on the console.
    const int code = unicodeToCp437(front.code);
    if (code >= 0x80) out.push_back(InputEvent::keystroke(keyForCharacter(static_cast<char>(code))));
    return front.length;
}

void InputDecoder::mouseReport(int code, int column, int row, bool release, std::vector<InputEvent>& out) {
    // The screen sits at the origin; in the margin around it the pointer keeps to its edge.
    // A report of a cell beyond any terminal counts as the far end.
    const int screenColumn = std::clamp(std::min(column, maxReportCell) - originColumns_, 1, TextScreen::columns);
    const int screenRow = std::clamp(std::min(row, maxReportCell) - originRows_, 1, TextScreen::rows);
    out.push_back(InputEvent::move(cellWidth_units * (screenColumn - 1), cellHeight_units * (screenRow - 1)));
    if (code & (motionBit | wheelBit | extraButtonsBit)) return;
    if ((code & 3) == noButton) return;
    out.push_back(InputEvent::press(buttonOf(code), !release));
}

}  // namespace pc
