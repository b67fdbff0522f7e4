// Drawing time in real time: when the drawing of a page is due to be done, from the time the
// program last polled, with a stall caught up only so far.
#include "common/drawing_pace.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using Clock = pc::DrawingPace::Clock;

TEST(DrawingPace, TimeIsOwedInSlicesAndDueFromTheLastPoll) {
    pc::DrawingPace pace;
    const Clock::time_point polled = Clock::now();
    pace.restart(polled);
    EXPECT_FALSE(pace.add(1500.0));  // less than a slice: no need to look at the clock
    EXPECT_TRUE(pace.add(500.0));
    EXPECT_EQ(pace.due(polled + 1ms), polled + 2ms);
    EXPECT_FALSE(pace.add(10.0));  // the owed time was taken in
    EXPECT_TRUE(pace.add(3000.0));
    EXPECT_EQ(pace.due(polled + 3ms), polled + 2ms + 3010us);
}

TEST(DrawingPace, AStallIsCaughtUpOnlyUpToTheGreatestLag) {
    pc::DrawingPace pace;
    const Clock::time_point polled = Clock::now();
    pace.restart(polled);
    pace.add(2000.0);
    // Real time ran on a second (the window was dragged): the drawing goes on from 50 ms
    // behind it, not from where it was.
    const Clock::time_point late = polled + 1s;
    EXPECT_EQ(pace.due(late), late - pc::DrawingPace::greatestLag + 2ms);
}

}  // namespace
