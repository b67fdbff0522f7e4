#pragma once
// The keyboard: a buffer of keystrokes (character, scan code, keyboard-flag byte), the
// break combinations and the traps a program may set on listed combinations.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace pc {

// Keyboard-flag bits as the BIOS keeps them.
namespace keyflag {
constexpr std::uint8_t ctrl = 0x04;
constexpr std::uint8_t numLock = 0x20;
constexpr std::uint8_t capsLock = 0x40;
constexpr std::uint8_t extended = 0x80;  // key from the enhanced keyboard's extended set
}  // namespace keyflag

namespace scancode {
constexpr std::uint8_t esc = 1;
constexpr std::uint8_t backspace = 14;
constexpr std::uint8_t tab = 15;
constexpr std::uint8_t enter = 28;
constexpr std::uint8_t c = 46;
constexpr std::uint8_t space = 57;
constexpr std::uint8_t scrollLockBreak = 70;
}  // namespace scancode

struct Key {
    std::uint8_t ch = 0;     // character code, 0 for keys without one
    std::uint8_t scan = 0;   // PC scan code
    std::uint8_t flags = 0;  // keyboard-flag byte at the time of the keystroke
    bool operator==(const Key&) const = default;
};

// The keystroke a plain character makes: its scan code on the PC keyboard, with flags.
Key keyForCharacter(char ch, std::uint8_t lockFlags = 0);

class Keyboard {
public:
    using QueryHook = std::function<void()>;
    // Called before every read or peek, so the host can deliver input first.
    void setQueryHook(QueryHook hook) { queryHook_ = std::move(hook); }

    // --- program side ---
    // Takes the first waiting keystroke; empty when none is waiting. Never waits.
    std::optional<Key> takeKey();
    // The first waiting keystroke, left in the buffer; empty when none.
    std::optional<Key> peekKey();
    // Waits until a keystroke is waiting and leaves it in the buffer.
    Key waitKey();
    // True while waitKey waits.
    bool waitingForKey() const { return waiting_; }
    // Drops every waiting keystroke.
    void flush();

    // Traps: a keystroke whose scan code and whole flag byte match an enabled slot is
    // swallowed and the slot's handler runs at the next read of the program.
    void defineTrap(int slot, std::uint8_t flags, std::uint8_t scan, std::function<void()> handler);
    void enableTrap(int slot);

    // --- host side ---
    // A keystroke arrives: trapped, taken as a break, or put in the buffer.
    void press(const Key& key);
    // True once an untrapped break combination (Ctrl+Break, Ctrl+Scroll Lock, Ctrl+C) came.
    bool breakPending() const { return breakPending_; }
    bool empty() const { return buffer_.empty(); }

    static constexpr std::size_t bufferSize = 15;  // as the BIOS buffer holds

private:
    struct Trap {
        std::uint8_t flags = 0;
        std::uint8_t scan = 0;
        std::function<void()> handler;
        bool enabled = false;
    };
    void query();
    void runPendingTraps();

    std::deque<Key> buffer_;
    bool waiting_ = false;
    std::map<int, Trap> traps_;
    std::deque<int> pendingTraps_;
    bool breakPending_ = false;
    QueryHook queryHook_;
};

}  // namespace pc
