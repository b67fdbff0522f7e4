#pragma once
// How long an input query may sleep. A program that polls and finds nothing, again and
// again, with its speaker's clock stopped and no drawing owed, is plainly waiting for the
// player: then a poll sleeps on the host's input with no limit, so a waiting page costs no
// wakeups at all. Until it has settled, a poll sleeps a little or not at all, so that a
// program timing something by its polls is not held up; a program that read the time of day
// or waited on the speaker since its last poll may be timing something, so its polls keep a
// limit. Shared by every interactive host.
#include <chrono>
#include <optional>

namespace pc {

class SettledPoll {
public:
    using Clock = std::chrono::steady_clock;
    // Quiet polls in a row before a poll sleeps at all, and before it settles.
    static constexpr int quietPollsBeforeSleep = 3;
    static constexpr int quietPollsBeforeSettled = 50;
    // The sleep of a quiet poll not yet settled, and of a settled one that may be timing.
    static constexpr int shortSleep_ms = 5;
    static constexpr int timedSleep_ms = 100;
    // sleepFor's answer for no limit.
    static constexpr int noLimit = -1;

    // The program read the time of day or waited on the speaker.
    void timeRead() { timeRead_ = true; }

    // At the start of a poll: how long it may sleep on the host's input (0: not at all,
    // noLimit: until input comes). `busy` the speaker's clock runs or drawing time is owed;
    // `deadline` the host has something due then (a held-back release, a title to put back).
    int sleepFor(bool busy, std::optional<Clock::time_point> deadline, Clock::time_point now) const;

    // At the end of a poll: whether anything happened (input came, the picture changed).
    void polled(bool active);

    // Whether the polls have settled into waiting for the player.
    bool settled() const { return quietPolls_ >= quietPollsBeforeSettled; }
    // At the start of a poll, before polled: whether the program plainly waits for the player,
    // settled with nothing timed (`busy` as for sleepFor) — a page that builds up line by line
    // on the clock is settled between its lines, but not waiting.
    bool waitingForPlayer(bool busy) const { return settled() && !busy && !timeRead_; }

private:
    int quietPolls_ = 0;
    bool timeRead_ = false;
};

}  // namespace pc
