// The speaker's step clock: a handler may stop the clock or hand it to another handler from
// within its own step, and what it holds lives until it has returned.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/speaker.hpp"

namespace {

TEST(Speaker, AHandlerThatStartsAnotherFinishesItsStepFirst) {
    pc::Speaker speaker;
    std::vector<std::string> ran;
    auto first = std::make_shared<std::string>("first");
    speaker.startClock([&, name = first] {
        speaker.startClock([&] { ran.push_back("second"); });
        // Still this handler's own state, after it was replaced (the sanitizer build sees a
        // handler destroyed under itself).
        ran.push_back(*name);
    });
    first.reset();
    for (int i = 0; i < 3; ++i) speaker.runStep();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_EQ(speaker.stepCount(), 3u);
}

TEST(Speaker, AHandlerThatThrowsLeavesTheClockUsable) {
    pc::Speaker speaker;
    int steps = 0;
    speaker.startClock([&] {
        speaker.startClock([&] { ++steps; });
        throw std::runtime_error("a fault in a step");
    });
    EXPECT_THROW(speaker.runStep(), std::runtime_error);
    EXPECT_TRUE(speaker.runStep());  // the handler it started took its place
    EXPECT_EQ(steps, 1);
    speaker.stopClock();
    EXPECT_FALSE(speaker.runStep());
    speaker.startClock([&] { steps += 10; });  // outside any step: in place at once
    speaker.runStep();
    EXPECT_EQ(steps, 11);
}

}  // namespace
