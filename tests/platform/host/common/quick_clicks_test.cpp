// A press and a release that reach a host in one batch: the press at once, the release held
// back 50 ms, and several clicks of one batch taken as one.
#include "common/quick_clicks.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/mouse.hpp"
#include "platform/text_screen.hpp"

namespace {

using namespace std::chrono_literals;
using Clock = pc::QuickClicks::Clock;

class QuickClicks : public ::testing::Test {
protected:
    pc::TextScreen screen;
    pc::Mouse mouse{screen};
    pc::QuickClicks clicks;
    const Clock::time_point t0 = Clock::now();

    void event(bool down, Clock::duration at = 0ms) { clicks.button(mouse, pc::MouseButton::left, down, t0 + at); }
    // "presses/releases down-or-up" as a polling program would read them now.
    std::string read() {
        const pc::MouseCounts presses = mouse.pressInfo(pc::MouseButton::left);
        const pc::MouseCounts releases = mouse.releaseInfo(pc::MouseButton::left);
        return std::to_string(presses.count) + "/" + std::to_string(releases.count) +
               (presses.buttons & 1 ? " down" : " up");
    }
};

TEST_F(QuickClicks, APressAndReleaseInOneBatchComeUp50msLater) {
    clicks.startBatch();
    event(true);
    event(false);
    EXPECT_EQ(read(), "1/0 down");
    clicks.releaseDue(mouse, t0 + 49ms);
    EXPECT_EQ(read(), "0/0 down");
    clicks.releaseDue(mouse, t0 + 50ms);
    EXPECT_EQ(read(), "0/1 up");
}

TEST_F(QuickClicks, SeveralClicksOfOneBatchCountAsOne) {
    clicks.startBatch();
    for (int i = 0; i < 5; ++i) {
        event(true);
        event(false);
    }
    clicks.releaseDue(mouse, t0 + 60ms);
    EXPECT_EQ(read(), "1/1 up");
}

TEST_F(QuickClicks, AReleaseInALaterBatchIsAppliedAtOnce) {
    clicks.startBatch();
    event(true);
    clicks.startBatch();
    event(false, 120ms);
    EXPECT_EQ(read(), "1/1 up");
}

TEST_F(QuickClicks, APressOfALaterBatchLetsTheHeldReleaseGoFirst) {
    clicks.startBatch();
    event(true);
    event(false);
    clicks.startBatch();
    event(true, 20ms);  // a double click's second press, before the first's release was due
    EXPECT_EQ(read(), "2/1 down");
    clicks.releaseDue(mouse, t0 + 200ms);
    EXPECT_EQ(read(), "0/0 down");  // the second press's release has not come yet
    clicks.startBatch();
    event(false, 210ms);
    EXPECT_EQ(read(), "0/1 up");
}

}  // namespace
