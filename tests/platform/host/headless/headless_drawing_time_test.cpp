// The headless host's clock with drawing time in it, and `hold MS`: drawing on the graphics
// screen moves the run's time on as sound does, and a hold lets its button up by that time.
#include <gtest/gtest.h>

#include <utility>

#include "headless/headless_host.hpp"
#include "headless_runs.hpp"
#include "platform/drawing_costs.hpp"

namespace {

using pc::DrawingOperation;

// A full-screen box: 40 us a call and 0.5 us a pixel, 32.04 ms.
constexpr double fullBox_us = 40.0 + 0.5 * 320 * 200;

TEST(HeadlessDrawingTime, GraphicsDrawingMovesTheClockAndTheStepClockOnButTextDoesNot) {
    static_assert(pc::drawingTime_us(DrawingOperation::filledBox, 320 * 200) == fullBox_us);
    support::ProgramRun run;
    std::filesystem::create_directories(run.out());
    // The host built here, as the launcher builds it, so that its clock can be read between
    // drawing calls to the fraction of a second.
    pc::HeadlessHost host(pc::script::parse("idle 1\n"), run.out(), 0);
    pc::Console c(host, pc::ConsoleSettings{run.folder.path() / "drive_c", true});
    host.attach(c);
    double textWrite_s = -1, boxes_s = -1;
    const double before_s = host.secondsSinceMidnight();
    c.text.write("the text screen draws at no cost");
    textWrite_s = host.secondsSinceMidnight() - before_s;
    c.setMode(pc::DisplayMode::graphics320x200);
    c.speaker.sound(440);
    const double boxesFrom_s = host.secondsSinceMidnight();
    for (int i = 0; i < 3; ++i) c.graphics.fillBox(0, 0, 319, 199, static_cast<std::uint8_t>(i));
    boxes_s = host.secondsSinceMidnight() - boxesFrom_s;
    c.speaker.off();
    c.mouse.status();
    c.restoreStartMode();
    host.finish(c, pc::ProgramEnd{});
    EXPECT_EQ(textWrite_s, 0.0);
    EXPECT_NEAR(boxes_s, 3 * fullBox_us / 1e6, 1e-9);
    // The mode's clear (17 ms) passes 9 steps of 2048 / 1193180 s before the tone starts; the
    // three boxes (96.12 ms) then pass 56 more, the tone's length.
    EXPECT_EQ(run.file("sound.log"), "9 56 440\n");
}

// What the program saw at each status read: the left button and the pointer's x.
using Reads = std::vector<std::pair<bool, int>>;

// `clickPlace`: the whole screen is a place where a click counts, for the keyboard pointer.
Reads readsOf(const std::string& script, double drawingBetweenReads_us, bool clickPlace = false) {
    support::ProgramRun run;
    Reads reads;
    support::runLaunched(run, script, [&](pc::Console& c) {
        c.setMode(pc::DisplayMode::graphics320x200);
        if (clickPlace) c.guide.setClickPlaces({{"screen", 0, 0, 639, 199}});
        const int boxes = static_cast<int>(drawingBetweenReads_us / fullBox_us);
        for (;;) {
            const pc::MouseStatus status = c.mouse.status();
            reads.emplace_back((status.buttons & 1) != 0, status.x);
            for (int i = 0; i < boxes; ++i) c.graphics.fillBox(0, 0, 319, 199, 1);
        }
    });
    EXPECT_EQ(run.file("exit.txt"), "script\n");
    return reads;
}

TEST(HeadlessDrawingTime, AHoldOverQueriesThatTakeNoTimeEndsByAMillisecondAQuery) {
    // Down at the query that carries the hold out (0 ms), then 1, 2, 3, 4 ms; up at the query
    // that finds 5 ms, which carries out no line; the move comes at the query after it.
    const Reads reads = readsOf("move 100 50\nhold 5\nmove 300 50\n", 0);
    const Reads expected = {{false, 100}, {true, 100}, {true, 100},  {true, 100},
                            {true, 100},  {true, 100}, {false, 100}, {false, 300}};
    EXPECT_EQ(reads, expected);
}

TEST(HeadlessDrawingTime, AHoldLastsAsLongAsTheDrawingBetweenTheQueriesTakes) {
    // Three full-screen boxes between reads: 96 ms. A hold of 150 ms is seen by two reads, one
    // of 192 ms by two, one of 193 ms by three.
    const struct {
        int hold_ms;
        int downReads;
    } cases[] = {{1, 1}, {96, 1}, {97, 2}, {150, 2}, {192, 2}, {193, 3}};
    for (const auto& c : cases) {
        const Reads reads = readsOf("hold " + std::to_string(c.hold_ms) + "\n", 3 * fullBox_us);
        int down = 0;
        for (const auto& read : reads) down += read.first;
        EXPECT_EQ(down, c.downReads) << "hold " << c.hold_ms;
        ASSERT_FALSE(reads.empty());
        EXPECT_FALSE(reads.back().first) << "hold " << c.hold_ms << ": the button came up before the run ended";
    }
}

TEST(HeadlessDrawingTime, AKeyboardClickHoldsItsButtonAsHold100Does) {
    // The press at the query that carries out "key Space", the release 100 ms of the run's
    // time later, with the script's next line only after it: over reads that take no time and
    // over reads 96 ms apart.
    for (const double drawing_us : {0.0, 3 * fullBox_us}) {
        const Reads byKey = readsOf("move 100 50\nkey Space\nmove 300 50\n", drawing_us, true);
        EXPECT_EQ(byKey, readsOf("move 100 50\nhold 100\nmove 300 50\n", drawing_us)) << drawing_us << " us a read";
    }
    // With no place to click, Space does nothing; typed as text, a blank is no click.
    const struct {
        const char* script;
        bool clickPlace;
    } noClicks[] = {{"move 100 50\nkey Space\nidle 1\n", false}, {"move 100 50\ntype  \nidle 1\n", true}};
    for (const auto& c : noClicks)
        for (const auto& read : readsOf(c.script, 0, c.clickPlace)) EXPECT_FALSE(read.first) << c.script;
}

TEST(HeadlessDrawingTime, HoldTakesAWholeNumberOfMillisecondsFrom1To600000) {
    const struct {
        const char* line;
        bool wellFormed;
    } cases[] = {{"hold 1", true},           {"hold 600000", true}, {"hold 0", false},
                 {"hold 600001", false},     {"hold -5", false},    {"hold", false},
                 {"hold 5 6", false},        {"hold 1.5", false},   {"hold 10ms", false},
                 {"hold 99999999999", false}};
    for (const auto& c : cases) {
        support::ProgramRun run;
        support::runLaunched(run, std::string(c.line) + "\n", [](pc::Console& console) { console.mouse.status(); });
        EXPECT_EQ(run.status, c.wellFormed ? 0 : 2) << c.line;
    }
}

}  // namespace
