// The keyboard pointer through the input feed: which keystrokes are its keys, Tab's way
// through the click places in reading order and round their ends, the arrows' cell in each
// mode, Space's press now and release 100 ms later as the driver counts a click, and every
// key the program's while it reads typed keys.
#include "common/keyboard_pointer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "common/input_feed.hpp"
#include "common/page_text.hpp"
#include "headless/script_player.hpp"
#include "platform/console.hpp"
#include "temp_folder.hpp"

namespace {

using namespace std::chrono_literals;
using Kind = pc::PointerOutcome::Kind;

// A place of whole text cells, as Plumwick's buttons are: columns and rows from 1, inclusive.
pc::ClickPlace cells(const char* name, int firstColumn, int firstRow, int lastColumn, int lastRow) {
    return {name, (firstColumn - 1) * 8, (firstRow - 1) * 8, (lastColumn - 1) * 8, (lastRow - 1) * 8};
}

// A console whose polls the scripted host lets pass, with the pointer shown at the middle of
// the screen and Plumwick-like places: "a" and "b" down the left, "next" and "exit" along the
// bottom.
struct Pointed {
    support::TempFolder folder;
    pc::ScriptPlayer host{pc::script::parse("idle 1000000\n")};
    pc::Console console{host, pc::ConsoleSettings{folder.path() / "drive_c", true}};
    pc::InputFeed feed;
    const pc::InputFeed::Clock::time_point t0 = pc::InputFeed::Clock::now();

    explicit Pointed(pc::PlaceEnds ends = pc::PlaceEnds::wrap) : feed(ends) {
        console.mouse.show();
        console.guide.setClickPlaces({cells("a", 3, 3, 9, 5), cells("b", 3, 6, 9, 8), cells("next", 3, 21, 12, 23),
                                      cells("exit", 71, 21, 80, 23)});
    }
    pc::PointerOutcome press(const pc::Key& key, std::chrono::milliseconds at = 0ms) {
        return feed.key(console, key, t0 + at);
    }
    // The name of the place the pointer is on, "-" for none.
    std::string on() const {
        const auto place = pc::clickPlaceAt(console.guide, console.mouse.x(), console.mouse.y());
        return place ? console.guide.clickPlaces()[*place].name : "-";
    }
};

const pc::Key tab = pc::keyForCharacter('\t');
const pc::Key shiftTab{0, pc::scancode::tab, 0};
const pc::Key space = pc::keyForCharacter(' ');
const pc::Key up{0, 72, pc::keyflag::extended}, down{0, 80, pc::keyflag::extended};
const pc::Key left{0, 75, pc::keyflag::extended}, right{0, 77, pc::keyflag::extended};

TEST(KeyboardPointer, TakesItsKeysByWhatTheyAre) {
    const struct {
        const char* what;
        pc::Key key;
        std::optional<pc::PointerKey> is;
    } cases[] = {
        {"Tab", tab, pc::PointerKey::nextPlace},
        {"Shift+Tab, the PC's back-tab", shiftTab, pc::PointerKey::previousPlace},
        {"Ctrl+Tab", {0, pc::scancode::tab, pc::keyflag::ctrl}, std::nullopt},
        {"Space", space, pc::PointerKey::click},
        {"Ctrl+Space", {0, pc::scancode::space, pc::keyflag::ctrl}, std::nullopt},
        {"a grey arrow", up, pc::PointerKey::up},
        {"a grey arrow as the enhanced keyboard reads it", {0xE0, 80, pc::keyflag::extended}, pc::PointerKey::down},
        {"the keypad's arrow without Num Lock", {0, 75, 0}, pc::PointerKey::left},
        {"the keypad's 6 with Num Lock", {'6', 77, pc::keyflag::numLock}, std::nullopt},
        {"Enter", pc::keyForCharacter('\r'), std::nullopt},
        {"a letter", pc::keyForCharacter('a'), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(pc::pointerKeyOf(c.key), c.is) << c.what;
}

TEST(KeyboardPointer, TabGoesThroughThePlacesInReadingOrder) {
    Pointed p;  // the pointer at the middle of the screen, row 13: below "b", above "next"
    std::vector<std::string> forward, backward;
    std::vector<pc::PointerOutcome> outcomes;
    for (int i = 0; i < 5; ++i) {
        outcomes.push_back(p.press(tab));
        forward.push_back(p.on());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"next", "exit", "a", "b", "next"}));
    EXPECT_EQ(outcomes[0], (pc::PointerOutcome{Kind::movedToPlace, 2}));
    EXPECT_EQ(outcomes[2], (pc::PointerOutcome{Kind::passedLast, 0})) << "round from the last to the first";
    for (int i = 0; i < 4; ++i) {
        outcomes.push_back(p.press(shiftTab));
        backward.push_back(p.on());
    }
    EXPECT_EQ(backward, (std::vector<std::string>{"b", "a", "exit", "next"}));
    EXPECT_EQ(outcomes[7], (pc::PointerOutcome{Kind::passedFirst, 3}));
    // On the middle row of a place, a click counts there: the caption's row.
    EXPECT_EQ(p.console.mouse.y(), 21 * 8);
    EXPECT_TRUE(p.console.keyboard.empty()) << "pointer keys never reach the buffer";
}

TEST(KeyboardPointer, APageWithControlsOfItsOwnKeepsThePointerAtTheEnds) {
    Pointed p(pc::PlaceEnds::stay);
    p.console.mouse.hostMove(75 * 8, 22 * 8);  // on "exit"
    EXPECT_EQ(p.press(tab), (pc::PointerOutcome{Kind::passedLast, 3}));
    EXPECT_EQ(p.on(), "exit");
    p.console.mouse.hostMove(32, 32);  // on "a"
    EXPECT_EQ(p.press(shiftTab), (pc::PointerOutcome{Kind::passedFirst, 0}));
    EXPECT_EQ(p.on(), "a");
}

TEST(KeyboardPointer, FromOffThePlacesTabTakesTheNearestInReadingOrder) {
    const struct {
        const char* what;
        int column, row;  // where the pointer is, from 1
        const char* tab;
        const char* shiftTab;
    } cases[] = {
        {"above every place: the first, or round to the last", 40, 1, "a", "exit"},
        {"between two rows of places", 40, 6 + 4, "next", "b"},
        {"across a row, between two places on it", 40, 22, "exit", "next"},
        {"across a row, right of its last place: the first, or the place left of it", 13, 4, "b", "a"},
        {"below every place", 40, 25, "a", "exit"},
    };
    for (const auto& c : cases) {
        Pointed p;
        p.console.mouse.hostMove((c.column - 1) * 8, (c.row - 1) * 8);
        EXPECT_EQ(p.press(tab).kind, Kind::movedToPlace) << c.what;
        EXPECT_EQ(p.on(), c.tab) << c.what;
        p.console.mouse.hostMove((c.column - 1) * 8, (c.row - 1) * 8);
        p.press(shiftTab);
        EXPECT_EQ(p.on(), c.shiftTab) << c.what;
    }
}

TEST(KeyboardPointer, ArrowsMoveOneCellOfTheScreenShown) {
    Pointed text;
    text.console.mouse.hostMove(8, 24);
    text.press(right);
    const pc::PointerOutcome onA = text.press(down);
    EXPECT_EQ(onA, (pc::PointerOutcome{Kind::movedByCell, 0}));
    EXPECT_EQ(text.console.mouse.x(), 16);
    EXPECT_EQ(text.console.mouse.y(), 32);
    text.press(left);
    text.press(left);
    text.press(left);  // held at the screen's left edge
    text.press(up);
    EXPECT_EQ(text.console.mouse.x(), 0);
    EXPECT_EQ(text.console.mouse.y(), 24);

    Pointed graphics;
    graphics.console.setMode(pc::DisplayMode::graphics320x200);
    graphics.console.mouse.hostMove(100, 50);
    graphics.press(right);
    graphics.press(down);
    EXPECT_EQ(graphics.console.mouse.x(), 116) << "8 pixels, two units each";
    EXPECT_EQ(graphics.console.mouse.y(), 58);
}

TEST(KeyboardPointer, SpaceClicksAsTheDriverCountsAClick) {
    Pointed p;
    p.press(tab);  // onto "next"
    const pc::PointerOutcome clicked = p.press(space, 10ms);
    EXPECT_EQ(clicked, (pc::PointerOutcome{Kind::clicked, 2}));
    pc::Mouse& mouse = p.console.mouse;
    EXPECT_EQ(mouse.status().buttons & 1, 1) << "down at once";
    EXPECT_EQ(p.feed.nextRelease(), p.t0 + 110ms);
    p.feed.releaseDue(p.console, p.t0 + 109ms);
    EXPECT_EQ(mouse.status().buttons & 1, 1) << "still down 99 ms on";
    p.feed.releaseDue(p.console, p.t0 + 110ms);
    const pc::MouseCounts presses = mouse.pressInfo(pc::MouseButton::left);
    const pc::MouseCounts releases = mouse.releaseInfo(pc::MouseButton::left);
    EXPECT_EQ(presses.count, 1);
    EXPECT_EQ(releases.count, 1);
    EXPECT_EQ(releases.buttons & 1, 0);
    EXPECT_EQ(pc::clickPlaceAt(p.console.guide, presses.x, presses.y), 2u) << "pressed on the place";
    EXPECT_FALSE(p.feed.nextRelease());

    // A second Space before the first one's release: that release first, then the press.
    p.press(space, 200ms);
    p.press(space, 250ms);
    EXPECT_EQ(mouse.pressInfo(pc::MouseButton::left).count, 2);
    EXPECT_EQ(mouse.releaseInfo(pc::MouseButton::left).count, 1);
    EXPECT_EQ(p.feed.nextRelease(), p.t0 + 350ms);
}

TEST(KeyboardPointer, WithNoPlaceTabAndSpaceDoNothing) {
    Pointed p;
    p.console.guide.setClickPlaces({});
    EXPECT_EQ(p.press(tab).kind, Kind::nothing);
    EXPECT_EQ(p.press(shiftTab).kind, Kind::nothing);
    EXPECT_EQ(p.press(space).kind, Kind::nothing);
    EXPECT_EQ(p.console.mouse.pressInfo(pc::MouseButton::left).count, 0);
    EXPECT_EQ(p.console.mouse.x(), 320);
    EXPECT_TRUE(p.console.keyboard.empty());
    EXPECT_EQ(p.press(pc::keyForCharacter('a')).kind, Kind::notPointer);
    EXPECT_FALSE(p.console.keyboard.empty()) << "any other key is the program's";
}

// Types its keys through the feed, one a keyboard query, as a live host delivers them.
class FeedingHost : public pc::Host {
public:
    explicit FeedingHost(std::vector<pc::Key> keys) : keys_(keys.begin(), keys.end()) {}
    void inputQuery(pc::Console& console, pc::InputQueryKind kind) override {
        if (kind != pc::InputQueryKind::keyboard || keys_.empty()) return;
        outcomes.push_back(feed.key(console, keys_.front(), pc::InputFeed::Clock::now()).kind);
        keys_.pop_front();
    }
    void speakerWait(pc::Console&) override {}
    double secondsSinceMidnight() override { return 0; }
    pc::InputFeed feed;
    std::vector<Kind> outcomes;

private:
    std::deque<pc::Key> keys_;
};

TEST(KeyboardPointer, ALineBeingReadTakesThePointerKeysAsTyped) {
    support::TempFolder folder;
    FeedingHost host(
        {pc::keyForCharacter('1'), space, tab, right, pc::keyForCharacter('2'), pc::keyForCharacter('\r')});
    pc::Console console(host, pc::ConsoleSettings{folder.path() / "drive_c", true});
    console.guide.setClickPlaces({cells("next", 3, 21, 12, 23)});
    const std::string line = console.inputLine("Jump to");
    EXPECT_EQ(line.substr(0, 2), "1 ") << "the space is typed: " << line;
    EXPECT_EQ(line.back(), '2');
    EXPECT_EQ(host.outcomes, std::vector<Kind>(6, Kind::notPointer));
    EXPECT_EQ(console.mouse.pressInfo(pc::MouseButton::left).count, 0);
}

}  // namespace
