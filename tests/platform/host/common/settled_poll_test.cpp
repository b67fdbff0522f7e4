// How long a host's input query may sleep: not at first, a little while quiet, with no limit
// once the program plainly waits for the player, and with a limit again while it may be
// timing something or the host has something due; and whether the program waits for the
// player, as the sleep with no limit says.
#include "common/settled_poll.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using pc::SettledPoll;
using Clock = SettledPoll::Clock;

// One poll of a program: what it did since the last one, what the host has due, and
// whether anything happened in the poll itself.
struct Poll {
    bool busy = false;      // the speaker's clock runs, or drawing time is owed
    bool readTime = false;  // the time of day or the speaker was read before it
    std::optional<Clock::duration> due;
    bool active = false;
};
Poll active() { return {false, false, std::nullopt, true}; }
Poll busy() { return {true, false, std::nullopt, false}; }
Poll readTime() { return {false, true, std::nullopt, false}; }
Poll due(Clock::duration in, bool busy = false) { return {busy, false, in, false}; }

// The sleeps of `polls` in turn, each after `quiet` quiet polls, as "0 5 100 -"
// (- for no limit).
std::string sleeps(int quiet, const std::vector<Poll>& polls) {
    SettledPoll settle;
    for (int i = 0; i < quiet; ++i) settle.polled(false);
    const Clock::time_point now = Clock::now();
    std::string out;
    for (const Poll& poll : polls) {
        if (poll.readTime) settle.timeRead();
        const std::optional<Clock::time_point> deadline =
            poll.due ? std::optional<Clock::time_point>(now + *poll.due) : std::nullopt;
        const int sleep_ms = settle.sleepFor(poll.busy, deadline, now);
        if (!out.empty()) out += ' ';
        out += sleep_ms == SettledPoll::noLimit ? std::string("-") : std::to_string(sleep_ms);
        settle.polled(poll.active);
    }
    return out;
}

TEST(SettledPoll, QuietPollsSleepLongerUntilTheyWaitWithNoLimit) {
    const std::vector<Poll> quiet(SettledPoll::quietPollsBeforeSettled + 2);
    std::string expected = "0 0 0";
    for (int i = SettledPoll::quietPollsBeforeSleep; i < SettledPoll::quietPollsBeforeSettled; ++i) expected += " 5";
    EXPECT_EQ(sleeps(0, quiet), expected + " - -");
}

TEST(SettledPoll, WhatMayBeTimingKeepsALimit) {
    const int settled = SettledPoll::quietPollsBeforeSettled;
    struct Case {
        const char* what;
        std::vector<Poll> polls;
        std::string sleeps;
    } cases[] = {
        {"input or a change starts the count anew", {{}, active(), {}, {}, {}, {}}, "- - 0 0 0 5"},
        {"a running clock (a tune in the background)", {busy(), {}}, "100 -"},
        {"the time of day read since the last poll, that poll only", {readTime(), {}, readTime()}, "100 - 100"},
        {"a held-back release due in 30 ms", {due(30ms), {}}, "30 -"},
        {"part of a millisecond rounds up", {due(1500us)}, "2"},
        {"something long due: the timed limit still", {due(10s)}, "100"},
        {"overdue: no sleep", {due(-5ms)}, "0"},
        {"due before a busy limit", {due(20ms, true)}, "20"},
    };
    for (const Case& c : cases) EXPECT_EQ(sleeps(settled, c.polls), c.sleeps) << c.what;
    // Before it settles, a deadline shortens the short sleep too.
    EXPECT_EQ(sleeps(SettledPoll::quietPollsBeforeSleep, {due(2ms), due(60ms)}), "2 5");
}

TEST(SettledPoll, WaitsForThePlayerWhereAPollWouldSleepWithNoLimit) {
    const Clock::time_point now = Clock::now();
    for (int quiet : {0, SettledPoll::quietPollsBeforeSettled - 1, SettledPoll::quietPollsBeforeSettled})
        for (const Poll& poll : {Poll{}, busy(), readTime()}) {
            SettledPoll settle;
            for (int i = 0; i < quiet; ++i) settle.polled(false);
            if (poll.readTime) settle.timeRead();
            const bool noLimit = settle.sleepFor(poll.busy, std::nullopt, now) == SettledPoll::noLimit;
            EXPECT_EQ(settle.waitingForPlayer(poll.busy), noLimit)
                << quiet << " quiet polls, busy " << poll.busy << ", time read " << poll.readTime;
        }
    SettledPoll settle;
    for (int i = 0; i < SettledPoll::quietPollsBeforeSettled; ++i) settle.polled(false);
    EXPECT_TRUE(settle.waitingForPlayer(false));
    settle.polled(true);
    EXPECT_FALSE(settle.waitingForPlayer(false)) << "input starts the count anew";
}

}  // namespace
