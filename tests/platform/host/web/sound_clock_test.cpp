// The clock the web host runs the speaker's steps by, built natively: the page's clock until
// an audio context runs, the context's time while it does, and never a jump at a change.
#include "private/sound_clock.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct Reading {
    double page_ms;
    // Empty while no audio context runs; the clock must then go by page_ms.
    std::optional<double> audio_ms;
    double clock_ms;  // what the clock must read
};

// The readings are fed to one clock in order, and each expected value builds on those before it,
// so none can be moved or dropped alone.
struct ClockCase {
    const char* what;
    std::vector<Reading> readings;
};

constexpr std::nullopt_t none = std::nullopt;

TEST(WebSoundClock, FollowsTheRunningClockAndNeverJumps) {
    // While the context runs, the clock adds the context's steps: from 20.0 to 42.0 it goes from
    // 5030 to 5052, though the page moved only 20. At a change it adds the page's step instead.
    // After a held reading that step counts from the last reading that moved the clock: held at
    // page 0 and 8, then no context at 10, gives 10 and not 2.
    const ClockCase cases[] = {
        {"no audio context: the page's clock", {{1000, none, 1000}, {1016, none, 1016}, {1100, none, 1100}}},
        {"a new context's time starts near 0: the clock is not run back",
         {{5000, none, 5000}, {5010, 0.0, 5010}, {5030, 20.0, 5030}, {5050, 42.0, 5052}}},
        {"a context ahead of the page: the clock does not jump ahead",
         {{1000, none, 1000}, {1010, 90000.0, 1010}, {1026, 90010.0, 1020}}},
        {"while the context runs it sets the pace, not the page", {{0, 500.0, 0}, {100, 590.0, 90}, {300, 800.0, 300}}},
        {"suspended: on by the time that passed, then at the page's pace",
         {{0, none, 0}, {10, 100.0, 10}, {40, 130.0, 40}, {1300, none, 1300}, {1316, none, 1316}}},
        {"a context read again before its next render quantum holds the clock",
         {{0, 100.0, 0}, {2, 100.0, 0}, {5, 102.67, 2.67}}},
        {"a clock that steps back is followed again once past where it was",
         {{0, 200.0, 0}, {5, 190.0, 0}, {10, 195.0, 0}, {15, 205.0, 5}}},
        {"a change right after a held reading counts the page's time since the last one",
         {{0, 100.0, 0}, {8, 100.0, 0}, {10, none, 10}, {26, none, 26}}},
        {"resumed, suspended and resumed again: each change without a jump",
         {{0, none, 0},
          {50, 10.0, 50},
          {80, 40.0, 80},
          {2000, none, 2000},
          {2100, none, 2100},
          {2110, 41.0, 2110},
          {2130, 61.0, 2130}}},
    };
    for (const ClockCase& c : cases) {
        // A new clock for each case, since what it remembers of one case's readings would shift
        // the next case's.
        pc::SoundClock clock;
        for (std::size_t i = 0; i < c.readings.size(); ++i) {
            const Reading& r = c.readings[i];
            // Differences such as 102.67 - 100.0 are not exact in binary, hence a tolerance far
            // below any step in the tables.
            EXPECT_NEAR(clock.read_ms(r.page_ms, r.audio_ms), r.clock_ms, 1e-9) << c.what << ", reading " << i + 1;
        }
    }
}

}  // namespace
