// The terminal's bytes as the console's keystrokes and mouse events.
#include "terminal/private/input_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::InputDecoder;
using pc::InputEvent;
using pc::Key;
using pc::MouseButton;

// Short builders for the expected lists below, each wrapping one InputEvent factory, so that a
// table row reads as the run of events the decoder should return. A literal Key is written in the
// order describe() prints it: character, scan code, flags.
InputEvent key(Key k) { return InputEvent::keystroke(k); }
// The scan code comes from pc::keyForCharacter and not from a number written here; the table's row
// with {'q', 16, 0} spells one out in full.
InputEvent typed(char ch) { return key(pc::keyForCharacter(ch)); }
InputEvent move(int x, int y) { return InputEvent::move(x, y); }
InputEvent down(MouseButton b) { return InputEvent::press(b, true); }
InputEvent up(MouseButton b) { return InputEvent::press(b, false); }

const InputEvent enter = key({13, 28, 0});
const InputEvent backspace = key({8, 14, 0});
const InputEvent escKey = key({27, 1, 0});
// Character 3 because C is the third letter, as Ctrl+A is 1 in the table; 46 is the C key's scan
// code and 0x04 the flag for Ctrl.
const InputEvent ctrlC = key({3, 46, 0x04});

// The older mouse report: ESC [ M and three bytes, each raised by 32 to stay clear of the control
// codes. legacyMouse(0, 3, 21) ends in a space, '#' (35) and '5' (53). Columns and rows count from
// 1. Codes 0 to 2 name a button, 3 is a release that doesn't say of which, and 32 is added for
// motion, so 35 is motion with no button down. Keep each argument at 95 or less, or the sum leaves
// ASCII.
std::string legacyMouse(int code, int column, int row) {
    return std::string("\x1b[M") + char(32 + code) + char(32 + column) + char(32 + row);
}

// One decoder takes all the chunks, so whatever it holds between reads, such as half a sequence, a
// CR that an LF may follow or the buttons held down, carries over as in a real session. Each call
// starts a new decoder, which keeps the cases apart. expire() is not called, so bytes still
// waiting at the end add no event.
std::vector<InputEvent> feedAll(const std::vector<std::string>& chunks) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    for (const std::string& chunk : chunks) {
        auto got = decoder.feed(chunk);
        events.insert(events.end(), got.begin(), got.end());
    }
    return events;
}

// Events are compared as text, so a failure prints both runs in readable form. The left press at
// column 3, row 21 gives "move(16,160) down(" and the button's number. An empty list gives an
// empty string. A new Kind needs its own case here: without one it would add nothing to the text
// and a comparison could not see it.
std::string describe(const std::vector<InputEvent>& events) {
    std::string out;
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::key:
                // The character goes out as a number, so Enter reads key(13,28,0) instead of
                // putting a raw control byte in the test's output.
                out += "key(" + std::to_string(e.key.ch) + "," + std::to_string(e.key.scan) + "," +
                       std::to_string(e.key.flags) + ") ";
                break;
            case InputEvent::Kind::mouseMove:
                out += "move(" + std::to_string(e.x) + "," + std::to_string(e.y) + ") ";
                break;
            case InputEvent::Kind::mouseButton:
                out += std::string(e.down ? "down(" : "up(") + std::to_string(static_cast<int>(e.button)) + ") ";
                break;
            case InputEvent::Kind::suspend: out += "suspend "; break;
        }
    }
    return out;
}

// One row of the table. The events are those of all the chunks together; which read gave which
// event is not checked.
struct DecodeCase {
    const char* name;
    std::vector<std::string> chunks;  // one string per read
    std::vector<InputEvent> events;
};

// Some strings are written in two pieces because a hex escape takes in every hex digit that
// follows: "\x1b" joined to a plain a in one literal would be the single escape 1ba. Keep the
// break before a digit or a letter from a to f. In the mouse rows 632 is 8 x 79 and 192 is 8 x 24,
// the last column and row, where larger cells end up. In the SGR codes 16 is added for Ctrl, 32
// for motion and 64 for the wheel.
const std::vector<DecodeCase> decodeCases = {
    // Typing
    {"printable characters", {"a1 Z~"}, {typed('a'), typed('1'), typed(' '), typed('Z'), typed('~')}},
    {"printable keys carry their PC scan codes", {"q"}, {key({'q', 16, 0})}},
    {"Enter as CR", {"\r"}, {enter}},
    {"Enter as LF", {"\n"}, {enter}},
    {"CR LF is one Enter", {"\r\n"}, {enter}},
    {"CR LF split over reads is one Enter", {"\r", "\n"}, {enter}},
    {"two CRs are two Enters", {"\r\r"}, {enter, enter}},
    {"two LFs are two Enters", {"\n\n"}, {enter, enter}},
    {"Backspace as DEL", {"\x7f"}, {backspace}},
    {"Backspace as BS", {"\b"}, {backspace}},
    {"Tab", {"\t"}, {key({9, 15, 0})}},
    {"Ctrl+C is a keystroke with Ctrl held", {"\x03"}, {ctrlC}},
    {"Ctrl+A", {"\x01"}, {key({1, 30, 0x04})}},
    {"Ctrl+Z asks for a suspend, not a key",
     {"a\x1a"
      "b"},
     {typed('a'), InputEvent::suspendAsked(), typed('b')}},
    {"NUL types nothing", {std::string(1, '\0')}, {}},
    // Characters beyond ASCII arrive as UTF-8 and become their code page 437 codes
    {"UTF-8 e acute", {"\xc3\xa9"}, {key({0x82, 0, 0})}},
    {"UTF-8 box drawing", {"\xe2\x94\x82"}, {key({0xB3, 0, 0})}},
    {"UTF-8 split over reads", {"\xe2", "\x94", "\x82"}, {key({0xB3, 0, 0})}},
    {"a character the PC set lacks types nothing",
     {"a\xe2\x82\xac"
      "b"},
     {typed('a'), typed('b')}},
    {"a broken character is dropped, the next byte kept", {"\xc3("}, {typed('(')}},
    {"a stray continuation byte is dropped", {"\x80x"}, {typed('x')}},
    {"an overlong form is dropped whole", {"\xe0\x81\x81x"}, {typed('x')}},
    {"a surrogate split over reads is dropped whole", {"\xed\xa0", "\x80x"}, {typed('x')}},
    // Esc and escape sequences
    {"Esc followed by a letter is the letter with Alt held",
     {"\x1b"
      "a"},
     {key({0, 30, 0})}},
    {"Esc Esc then a sequence is the key with Alt held", {"\x1b\x1b[A"}, {key({0, 72, 0x80})}},
    {"an Alt chord split over reads", {"\x1b", "x"}, {key({0, 45, 0})}},
    {"Alt with Enter, Backspace, Tab, Ctrl+C and a digit: the key, no character",
     {"\x1b\r\x1b\x7f\x1b\t\x1b\x03\x1b"
      "1"},
     {key({0, 28, 0}), key({0, 14, 0}), key({0, 15, 0}), key({0, 46, 0x04}), key({0, 2, 0})}},
    {"Esc Esc and a letter: Esc, then the letter with Alt", {"\x1b\x1bx"}, {escKey, key({0, 45, 0})}},
    {"Alt with a character the PC keyboard has no key for types nothing",
     {"\x1b\xc3\xa9"
      "x"},
     {typed('x')}},
    {"the Linux console's F1 and F5", {"\x1b[[A\x1b[[E"}, {key({0, 59, 0}), key({0, 63, 0})}},
    {"the Linux console's form with another letter types nothing",
     {"\x1b[[Z"
      "x"},
     {typed('x')}},
    {"cursor keys",
     {"\x1b[A\x1b[B\x1b[C\x1b[D"},
     {key({0, 72, 0x80}), key({0, 80, 0x80}), key({0, 77, 0x80}), key({0, 75, 0x80})}},
    {"cursor key with a modifier", {"\x1b[1;5A"}, {key({0, 72, 0x80})}},
    {"application cursor key", {"\x1bOB"}, {key({0, 80, 0x80})}},
    {"Home End Insert Delete Page Up Page Down",
     {"\x1b[H\x1b[F\x1b[2~\x1b[3~\x1b[5~\x1b[6~"},
     {key({0, 71, 0x80}), key({0, 79, 0x80}), key({0, 82, 0x80}), key({0, 83, 0x80}), key({0, 73, 0x80}),
      key({0, 81, 0x80})}},
    {"function keys",
     {"\x1bOP\x1b[15~\x1b[21~\x1b[24~"},
     {key({0, 59, 0}), key({0, 63, 0}), key({0, 68, 0}), key({0, 134, 0})}},
    {"a sequence split at every part", {"\x1b", "[", "2", "4", "~"}, {key({0, 134, 0})}},
    {"an unknown sequence types nothing",
     {"\x1b[?1;2c"
      "x"},
     {typed('x')}},
    {"a sequence broken off by a control byte is dropped", {"\x1b[1\x03"}, {ctrlC}},
    // SGR mouse reports: column c, row r at x = 8 (c - 1), y = 8 (r - 1)
    {"left press", {"\x1b[<0;3;21M"}, {move(16, 160), down(MouseButton::left)}},
    {"left release", {"\x1b[<0;3;21m"}, {move(16, 160), up(MouseButton::left)}},
    {"middle press and release",
     {"\x1b[<1;1;1M\x1b[<1;1;1m"},
     {move(0, 0), down(MouseButton::middle), move(0, 0), up(MouseButton::middle)}},
    {"right press and release",
     {"\x1b[<2;80;25M\x1b[<2;80;25m"},
     {move(632, 192), down(MouseButton::right), move(632, 192), up(MouseButton::right)}},
    {"press with Ctrl held is still a press", {"\x1b[<16;5;5M"}, {move(32, 32), down(MouseButton::left)}},
    {"motion with no button", {"\x1b[<35;10;5M"}, {move(72, 32)}},
    // Cells no screen has: held to a plain number for the driver's limits to take.
    {"a column beyond any screen: the far edge", {"\x1b[<0;300000000;1M"}, {move(632, 0), down(MouseButton::left)}},
    {"a row past int and a negative column", {"\x1b[<0;-7;99999999999M"}, {move(0, 192), down(MouseButton::left)}},
    {"motion with the left button down", {"\x1b[<32;11;5M"}, {move(80, 32)}},
    {"motion with the right button down", {"\x1b[<34;12;5M"}, {move(88, 32)}},
    {"wheel moves only", {"\x1b[<64;2;2M\x1b[<65;2;2M"}, {move(8, 8), move(8, 8)}},
    {"beyond the screen: kept to its edge", {"\x1b[<0;200;100M"}, {move(632, 192), down(MouseButton::left)}},
    {"a report split over reads", {"\x1b[<", "0;7", "1;2", "2M"}, {move(560, 168), down(MouseButton::left)}},
    {"keys and reports mixed", {"a\x1b[<0;1;1Mb"}, {typed('a'), move(0, 0), down(MouseButton::left), typed('b')}},
    // Legacy mouse reports, from terminals without the SGR form
    {"legacy left press and release",
     {legacyMouse(0, 3, 21) + legacyMouse(3, 4, 21)},
     {move(16, 160), down(MouseButton::left), move(24, 160), up(MouseButton::left)}},
    {"legacy release lets every held button go",
     {legacyMouse(0, 1, 1) + legacyMouse(2, 1, 1) + legacyMouse(3, 1, 1)},
     {move(0, 0), down(MouseButton::left), move(0, 0), down(MouseButton::right), move(0, 0), up(MouseButton::left),
      up(MouseButton::right)}},
    {"legacy motion", {legacyMouse(35, 9, 2)}, {move(64, 8)}},
};

TEST(InputDecoder, DecodesEachCase) {
    // EXPECT lets the loop go on after a failure, so one run reports every broken row by its name.
    for (const DecodeCase& c : decodeCases) {
        EXPECT_EQ(describe(feedAll(c.chunks)), describe(c.events)) << c.name;
    }
}

TEST(InputDecoder, AnySplitOfTheBytesGivesTheSameEvents) {
    // A terminal's bytes may arrive cut anywhere; the events must not depend on where.
    const std::string bytes = "ab\r\n\x1b[<0;3;21M\x1b[<35;4;22M\x1b[<0;4;22m\xc3\xa9\x1b[A\x7f\x1b[24~" +
                              legacyMouse(0, 2, 2) + legacyMouse(3, 2, 2) + "\x1bOPz\n\x1b[[B\x1bq\x1b\x1b[B";
    // The uncut string's own events are the measure, so this test shows only that the splits
    // agree; whether the events are right is for the table to say.
    const std::string whole = describe(feedAll({bytes}));
    // Cuts run from 1 to size - 1, so neither part is ever empty and each gap between two bytes is
    // tried once.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
        EXPECT_EQ(describe(feedAll({bytes.substr(0, cut), bytes.substr(cut)})), whole) << "cut at " << cut;
    }
    std::vector<std::string> oneByOne;
    // emplace_back(1, c) builds a string of one character c. Byte by byte is harder than a single
    // cut: a long report has to survive many reads in a row.
    for (char c : bytes) oneByOne.emplace_back(1, c);
    EXPECT_EQ(describe(feedAll(oneByOne)), whole);
}

TEST(InputDecoder, LoneEscIsTheEscKeyOnlyWhenNothingFollowsInTime) {
    InputDecoder decoder;
    // A lone Esc byte is also how every escape sequence begins, so feed() holds it back and
    // waitingForMore() says that time must decide. The test calls expire() itself in place of a
    // timer.
    EXPECT_TRUE(decoder.feed("\x1b").empty());
    EXPECT_TRUE(decoder.waitingForMore());
    EXPECT_EQ(describe(decoder.expire()), describe({escKey}));
    EXPECT_FALSE(decoder.waitingForMore());
    // Afterwards the decoder starts afresh.
    EXPECT_EQ(describe(decoder.feed("\x1b[A")), describe({key({0, 72, 0x80})}));
    // Esc pressed twice in quick succession, and nothing after: two Escs.
    EXPECT_TRUE(decoder.feed("\x1b\x1b").empty());
    // The second Esc doesn't settle the first, since ESC ESC [ A is one key with Alt held; both
    // wait, and expire() returns both.
    EXPECT_TRUE(decoder.waitingForMore());
    EXPECT_EQ(describe(decoder.expire()), describe({escKey, escKey}));
}

// The halves are an SGR report, the bare openings ESC [ and ESC O, a legacy report with one of its
// three bytes, and two bytes of a three-byte UTF-8 character. Unlike a lone Esc, none of them
// stands for a key, so expire() returns nothing.
TEST(InputDecoder, HalfASequenceThatStopsIsDroppedNotTyped) {
    for (std::string half : {"\x1b[<0;3", "\x1b[", "\x1bO", "\x1b[M!", "\xe2\x94"}) {
        InputDecoder decoder;
        EXPECT_TRUE(decoder.feed(half).empty());
        EXPECT_TRUE(decoder.waitingForMore());
        EXPECT_TRUE(decoder.expire().empty());
        // Shows that the half is really gone: were ESC [ M ! still held, this x would be taken as
        // the report's column byte and not typed.
        EXPECT_EQ(describe(decoder.feed("x")), describe({typed('x')}));
    }
}

// A caller that waits only while waitingForMore() is true loses no time after whole input. The
// last character is complete too, as its lead byte 0xC3 announces just one more byte. expire()
// with nothing held is harmless and returns no events.
TEST(InputDecoder, CompleteBytesLeaveNothingWaiting) {
    InputDecoder decoder;
    decoder.feed("abc\x1b[<0;1;1M\x1b[A\xc3\xa9");
    EXPECT_FALSE(decoder.waitingForMore());
    EXPECT_TRUE(decoder.expire().empty());
}

TEST(InputDecoder, ReportsAreTakenFromTheCentredScreenAndClampedToIt) {
    // A 100 x 30 terminal: 10 columns and 2 rows of margin before the screen.
    InputDecoder decoder;
    // The origin is taken off before the clamp: x = 8 (column - 1 - 10) held to 0..632, y = 8 (row
    // - 1 - 2) held to 0..192. Column 50, row 1 gives x = 8 x 39 = 312, and y = -16, which becomes
    // 0.
    decoder.setOrigin(10, 2);
    const struct {
        const char* report;
        InputEvent moved;
    } cases[] = {
        {"\x1b[<0;11;3M", move(0, 0)},        // the screen's top left cell
        {"\x1b[<0;90;27M", move(632, 192)},   // its bottom right cell
        {"\x1b[<0;5;1M", move(0, 0)},         // in the margin above and left: the nearest cell
        {"\x1b[<0;100;30M", move(632, 192)},  // below and right
        {"\x1b[<0;50;1M", move(312, 0)},      // above the middle: straight down onto the screen
    };
    for (const auto& c : cases) {
        const std::vector<InputEvent> got = decoder.feed(c.report);
        // A press report gives a move and then the press, hence two. ASSERT and not EXPECT,
        // because got[0] below must not be read from an empty list.
        ASSERT_EQ(got.size(), 2u) << c.report;
        EXPECT_EQ(describe({got[0]}), describe({c.moved})) << c.report;
    }
}

}  // namespace
