#include <array>
#include <cstdint>

#include "pages.hpp"
#include "platform/keyboard.hpp"
#include "state.hpp"

namespace plumwick {

namespace {

struct BreakKeyTrap {
    int slot;
    std::uint8_t flags;  // the whole keyboard-flag byte the keystroke must carry
    std::uint8_t scan;
};

using namespace pc::keyflag;
constexpr std::uint8_t breakKey = pc::scancode::scrollLockBreak;
constexpr std::uint8_t cKey = pc::scancode::c;

// The break combinations that would stop the quiz, in each lock state players are likely to
// have. Ctrl+C with no lock on is deliberately not among them.
constexpr std::array<BreakKeyTrap, 9> breakKeyTraps{{
    {15, extended | capsLock | numLock | ctrl, breakKey},
    {16, extended | ctrl, breakKey},
    {17, extended | numLock | ctrl, breakKey},
    {18, extended | capsLock | ctrl, breakKey},
    {19, ctrl, breakKey},
    {22, capsLock | ctrl, breakKey},
    {23, numLock | ctrl, cKey},
    {24, capsLock | ctrl, cKey},
    {25, capsLock | numLock | ctrl, cKey},
}};

constexpr std::uint8_t enterCharacter = 13;

// A trapped combination is swallowed; there is nothing left to do about it.
void ignoreKeyTrap() {}

}  // namespace

Page buildQuizFrame(PlumwickState& s) {
    pc::Console& console = s.console;
    console.text.clear();
    for (int index = 0; index < buttonCount; ++index) drawButtonRaised(s, index);
    pointerShow(s);
    for (const BreakKeyTrap& trap : breakKeyTraps) {
        console.keyboard.defineTrap(trap.slot, trap.flags, trap.scan, ignoreKeyTrap);
        console.keyboard.enableTrap(trap.slot);
    }
    // An Enter typed while the opening page was up means the player wants out; only the
    // first waiting keystroke counts.
    if (auto key = console.keyboard.takeKey(); key && key->ch == enterCharacter) console.end();
    return Page::nextQuestion;
}

}  // namespace plumwick
