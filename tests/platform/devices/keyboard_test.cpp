/*
 * Checks the keystroke buffer alone, with keys pressed straight into a pc::Keyboard and read back
 * from it. A press ends in one of three ways here: it waits in the buffer, it sets the pending
 * break, or an enabled trap swallows it. The host hook and the trap handlers run from inside the
 * reading calls, so the tests look at their counters after a read.
 */
#include "platform/keyboard.hpp"

#include <gtest/gtest.h>

namespace {

using pc::Key;
namespace flag = pc::keyflag;

TEST(Keyboard, TakeAndPeekNeverWaitAndKeepOrder) {
    pc::Keyboard k;
    EXPECT_FALSE(k.takeKey());
    k.press(pc::keyForCharacter('a'));
    k.press(pc::keyForCharacter('\r'));
    EXPECT_EQ(k.peekKey()->ch, 'a');
    EXPECT_EQ(k.takeKey()->ch, 'a');
    const Key enter = *k.takeKey();
    EXPECT_EQ(enter.ch, 13);
    EXPECT_EQ(enter.scan, pc::scancode::enter);
    EXPECT_FALSE(k.takeKey());
}

TEST(Keyboard, CharactersGetTheirPcScanCodes) {
    const struct {
        char ch;
        std::uint8_t scan;
    } cases[] = {{'1', 2},  {'q', 16}, {'a', 30},   {'c', 46},  {'C', 46},
                 {'z', 44}, {' ', 57}, {'\x1b', 1}, {'\b', 14}, {'.', 52}};
    for (const auto& c : cases) EXPECT_EQ(pc::keyForCharacter(c.ch).scan, c.scan) << c.ch;
}

TEST(Keyboard, WaitKeyLeavesTheKeyAndAsksTheHostUntilOneComes) {
    pc::Keyboard k;
    int queries = 0;
    // The hook is the only source of a key, so waitKey can return no earlier than the third query.
    // If the wait stopped asking the host, this test would hang instead of failing.
    k.setQueryHook([&] {
        if (++queries == 3) k.press(pc::keyForCharacter('x'));
    });
    EXPECT_EQ(k.waitKey().ch, 'x');
    EXPECT_EQ(queries, 3);
    EXPECT_EQ(k.takeKey()->ch, 'x');
}

TEST(Keyboard, FlushDropsEveryWaitingKey) {
    pc::Keyboard k;
    for (char c : std::string("abc")) k.press(pc::keyForCharacter(c));
    k.flush();
    EXPECT_FALSE(k.takeKey());
}

TEST(Keyboard, TheBufferHoldsFifteenKeystrokes) {
    pc::Keyboard k;
    for (int i = 0; i < 20; ++i) k.press(pc::keyForCharacter('a'));
    int n = 0;
    while (k.takeKey()) ++n;
    EXPECT_EQ(n, 15);
}

TEST(Keyboard, UntrappedBreakCombinationsAreBreaksAndNeverReachTheBuffer) {
    // Fields are character, scan code and flags. The last entry shows that Num Lock does not stop
    // a break, whereas a trap compares the whole flag byte.
    const Key breaks[] = {{3, 46, flag::ctrl},
                          {0, 70, flag::ctrl | flag::extended},
                          {0, 70, flag::ctrl},
                          {3, 46, flag::ctrl | flag::numLock}};
    for (const Key& key : breaks) {
        // A fresh keyboard for each case, so that a break left pending by one cannot satisfy the
        // next.
        pc::Keyboard k;
        k.press(key);
        EXPECT_TRUE(k.breakPending()) << int(key.scan) << "/" << int(key.flags);
        EXPECT_TRUE(k.empty());
    }
    pc::Keyboard k;
    k.press(pc::keyForCharacter('c'));
    EXPECT_FALSE(k.breakPending()) << "a plain C is no break";
}

TEST(Keyboard, ATrapMatchesTheScanCodeAndTheWholeFlagByteOnceEnabled) {
    pc::Keyboard k;
    int handled = 0;
    k.defineTrap(23, flag::ctrl | flag::numLock, 46, [&] { ++handled; });
    k.press({3, 46, flag::ctrl | flag::numLock});
    EXPECT_TRUE(k.breakPending()) << "a defined but not enabled trap does nothing";

    pc::Keyboard armed;
    armed.defineTrap(23, flag::ctrl | flag::numLock, 46, [&] { ++handled; });
    armed.enableTrap(23);
    armed.press({3, 46, flag::ctrl | flag::numLock});
    EXPECT_FALSE(armed.breakPending());
    EXPECT_TRUE(armed.empty()) << "a trapped keystroke is swallowed";
    EXPECT_EQ(handled, 0) << "the handler runs at the program's next read, not in the keystroke";
    // No key comes back, but this is the read that runs the handler.
    EXPECT_FALSE(armed.takeKey());
    EXPECT_EQ(handled, 1);

    armed.press({3, 46, flag::ctrl});  // Ctrl+C with no lock: not the trapped flag byte
    EXPECT_TRUE(armed.breakPending());
}

}  // namespace
