/*
 * Key presses enter through press(), which hands them to a trap, to the break flag or to the
 * buffer, in that order. The reading methods call query() before they look at the buffer, so the
 * host's hook and the handlers of waiting traps run at that point and not inside press().
 */
#include "platform/keyboard.hpp"

#include <cctype>
#include <string_view>

namespace pc {

namespace {

// Scan codes of the PC keyboard for the keys that type characters.
std::uint8_t scanCodeOf(char ch) {
    // The position in a row is the offset from the row's first scan code, so the order of the
    // characters matters: 'd' is at 2 in the third row and gives 30 + 2 = 32. The shifted rows
    // must line up with these, as 'D' has to give 32 too.
    static constexpr std::string_view rows[] = {
        "1234567890-=",  // scan 2-13
        "qwertyuiop[]",  // scan 16-27
        "asdfghjkl;'`",  // scan 30-41
        "\\zxcvbnm,./",  // scan 43-53
    };
    static constexpr std::string_view shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
    static constexpr std::uint8_t firstScan[] = {2, 16, 30, 43};
    for (int r = 0; r < 4; ++r) {
        auto at = rows[r].find(ch);
        if (at == std::string_view::npos) at = shifted[r].find(ch);
        if (at != std::string_view::npos) return static_cast<std::uint8_t>(firstScan[r] + at);
    }
    switch (ch) {
        case ' ': return scancode::space;
        case '\r': return scancode::enter;
        case '\x1b': return scancode::esc;
        case '\b': return scancode::backspace;
        case '\t': return scancode::tab;
        // Zero stands for a character that has no key in these tables.
        default: return 0;
    }
}

bool isBreakCombination(const Key& key) {
    if (!(key.flags & keyflag::ctrl)) return false;
    return key.scan == scancode::scrollLockBreak || key.scan == scancode::c;
}

}  // namespace

Key keyForCharacter(char ch, std::uint8_t lockFlags) {
    return {static_cast<std::uint8_t>(ch), scanCodeOf(ch), lockFlags};
}

void Keyboard::query() {
    if (queryHook_) queryHook_();
    runPendingTraps();
}

void Keyboard::runPendingTraps() {
    while (!pendingTraps_.empty()) {
        int slot = pendingTraps_.front();
        // The slot leaves the queue before its handler runs, so a handler that reads the keyboard
        // itself does not start the same trap again.
        pendingTraps_.pop_front();
        auto found = traps_.find(slot);
        if (found != traps_.end() && found->second.handler) found->second.handler();
    }
}

std::optional<Key> Keyboard::takeKey() {
    query();
    if (buffer_.empty()) return std::nullopt;
    Key key = buffer_.front();
    buffer_.pop_front();
    return key;
}

std::optional<Key> Keyboard::peekKey() {
    query();
    if (buffer_.empty()) return std::nullopt;
    return buffer_.front();
}

Key Keyboard::waitKey() {
    // Cleared on the way out too when the wait ends by an exception (the program's end).
    struct Waiting {
        bool& flag;
        explicit Waiting(bool& f) : flag(f) { flag = true; }
        ~Waiting() { flag = false; }
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;
    } waiting(waiting_);
    for (;;) {
        // The key stays in the buffer for takeKey(). The loop has no pause of its own: any waiting
        // is up to the query hook.
        if (auto key = peekKey()) return *key;
    }
}

void Keyboard::flush() { buffer_.clear(); }

void Keyboard::defineTrap(int slot, std::uint8_t flags, std::uint8_t scan, std::function<void()> handler) {
    // Creates the slot if it is new; the enabled state of an existing one is left as it was.
    Trap& trap = traps_[slot];
    trap.flags = flags;
    trap.scan = scan;
    trap.handler = std::move(handler);
}

void Keyboard::enableTrap(int slot) { traps_[slot].enabled = true; }

void Keyboard::press(const Key& key) {
    for (auto& [slot, trap] : traps_) {
        // The flags must match exactly, so a lock flag that the trap does not name keeps it from
        // firing.
        if (trap.enabled && trap.scan == key.scan && trap.flags == key.flags) {
            pendingTraps_.push_back(slot);
            return;
        }
    }
    // Tested after the traps, so an enabled trap on a break combination takes it first.
    if (isBreakCombination(key)) {
        breakPending_ = true;
        return;
    }
    // A full buffer drops the keystroke, as the BIOS does (with a beep on a real machine).
    if (buffer_.size() < bufferSize) buffer_.push_back(key);
}

}  // namespace pc
