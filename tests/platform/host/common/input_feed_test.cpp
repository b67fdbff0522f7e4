// The input feed, the one way every host's input reaches the devices: a script's buttons
// count every press and release at once, a live host's by the quick-click rule; a press
// counts where the pointer was moved before it; keystrokes reach the buffer in order; a
// place over the picture maps in the driver's mode and within its limits.
#include "common/input_feed.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <sstream>
#include <string>

#include "headless/script_player.hpp"
#include "platform/console.hpp"
#include "temp_folder.hpp"

namespace pc {
// A place on the driver's grid as a failure shows it.
void PrintTo(const PointerUnits& units, std::ostream* out) { *out << units.x << "," << units.y; }
}  // namespace pc

namespace {

using namespace std::chrono_literals;

// A console whose polls the scripted host lets pass, so that reading the driver reads only
// what the feed put there.
struct Fed {
    support::TempFolder folder;
    pc::ScriptPlayer host{pc::script::parse("idle 1000000\n")};
    pc::Console console{host, pc::ConsoleSettings{folder.path() / "drive_c", true}};
    pc::InputFeed feed;
    const pc::InputFeed::Clock::time_point t0 = pc::InputFeed::Clock::now();

    // Carries out `steps`, separated by ";": "key C", "at X Y", "down", "up" (the script's
    // way), "batch", "hand down MS", "hand up MS" (a live host's, at MS after t0), "due MS".
    void run(const std::string& steps) {
        std::istringstream in(steps);
        for (std::string step; std::getline(in, step, ';');) {
            std::istringstream words(step);
            std::string verb, how;
            words >> verb;
            int x = 0, y = 0;
            if (verb == "key") {
                char ch = 0;
                words >> ch;
                feed.key(console, pc::keyForCharacter(ch));
            } else if (verb == "at") {
                words >> x >> y;
                feed.pointerAt(console, {x, y});
            } else if (verb == "down" || verb == "up") {
                feed.button(console, pc::MouseButton::left, verb == "down");
            } else if (verb == "batch") {
                feed.startBatch();
            } else if (verb == "hand") {
                words >> how >> x;
                feed.buttonInBatch(console, pc::MouseButton::left, how == "down", t0 + x * 1ms);
            } else if (verb == "due") {
                words >> x;
                feed.releaseDue(console, t0 + x * 1ms);
            } else {
                ADD_FAILURE() << "no such step: " << step;
            }
        }
    }

    // "presses/releases down-or-up, pressed at X,Y, keys TYPED" as a polling program reads
    // the left button and the key buffer now.
    std::string read() {
        const pc::MouseCounts presses = console.mouse.pressInfo(pc::MouseButton::left);
        const pc::MouseCounts releases = console.mouse.releaseInfo(pc::MouseButton::left);
        std::string keys;
        while (const std::optional<pc::Key> key = console.keyboard.takeKey()) keys += static_cast<char>(key->ch);
        return std::to_string(presses.count) + "/" + std::to_string(releases.count) +
               (presses.buttons & 1 ? " down" : " up") + ", pressed at " + std::to_string(presses.x) + "," +
               std::to_string(presses.y) + ", keys " + keys;
    }
};

TEST(InputFeed, AppliesEachSequenceAsTheDevicesSeeIt) {
    const struct {
        const char* what;
        const char* steps;
        const char* seen;
    } cases[] = {
        {"a script's presses and releases all count, at once", "at 96 48; down; up; down; up",
         "2/2 up, pressed at 96,48, keys "},
        {"a live click of one batch keeps its release back", "batch; at 96 48; hand down 0; hand up 0",
         "1/0 down, pressed at 96,48, keys "},
        {"... until it falls due", "batch; at 96 48; hand down 0; hand up 0; due 49; due 50",
         "1/1 up, pressed at 96,48, keys "},
        {"a live release of a later batch comes at once", "batch; at 96 48; hand down 0; batch; hand up 120",
         "1/1 up, pressed at 96,48, keys "},
        {"a press counts where the pointer was moved before it, in whole cells", "at 203 101; down; at 400 150; up",
         "1/1 up, pressed at 200,96, keys "},
        {"keystrokes reach the buffer in order, beside the mouse's input", "key p; at 8 8; down; key q",
         "1/0 down, pressed at 8,8, keys pq"},
    };
    for (const auto& c : cases) {
        Fed fed;
        fed.run(c.steps);
        EXPECT_EQ(fed.read(), c.seen) << c.what << ": " << c.steps;
    }
}

TEST(InputFeed, MapsAPlaceOverThePictureInTheDriversModeAndLimits) {
    const pc::PixelRect unitSquare{0, 0, 1, 1};
    const struct {
        const char* what;
        bool textMode;
        int xLeast, xGreatest;
        double x, y;
        pc::PointerUnits units;
    } cases[] = {
        {"text mode: the cell's corner", true, 0, 639, 0.5, 0.5, {320, 96}},
        {"graphics mode: two units a pixel across, one down", false, 0, 639, 0.999, 0.5, {638, 100}},
        {"within the program's limits, on a whole cell", true, 100, 200, 0.0, 0.0, {104, 0}},
        {"within the program's limits at the far side", false, 100, 200, 0.999, 0.0, {200, 0}},
    };
    for (const auto& c : cases) {
        pc::TextScreen screen;
        pc::Mouse mouse{screen};
        mouse.setTextMode(c.textMode);
        mouse.setXLimits(c.xLeast, c.xGreatest);
        EXPECT_EQ(pc::pointerUnitsOver(mouse, c.x, c.y, unitSquare), c.units) << c.what;
    }
}

}  // namespace
