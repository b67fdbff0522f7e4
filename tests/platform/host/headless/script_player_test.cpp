// The script player on its own, as tests run programs on it in this process: it keeps no
// file, and its observer is told, in order, of the console, each query with the run's time,
// each speaker event and step (the leftover sound's included) and each snap, then the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "headless/script_player.hpp"
#include "platform/console.hpp"
#include "temp_folder.hpp"

namespace {

struct Seen : pc::RunObserver {
    void attached(pc::Console&) override { what.emplace_back("attached"); }
    void queried(pc::Console&, pc::InputQueryKind, double runTime_s) override { queryTimes_s.push_back(runTime_s); }
    void heard(const pc::SpeakerEvent& event) override { events.push_back(event); }
    void stepDue(pc::Speaker& speaker) override {
        ++steps;
        speaker.runStep();
    }
    void snapped(pc::Console& console, const std::string& name) override {
        what.push_back("snap " + name + " " + std::string(1, static_cast<char>(console.text.cellAt(1, 1).ch)));
    }
    void finished(pc::Console& console, const pc::ProgramEnd& how) override {
        what.emplace_back("finished");
        ended = how.reason;
        clockRunningAtEnd = console.speaker.clockRunning();
    }

    std::vector<std::string> what;
    std::vector<double> queryTimes_s;
    std::vector<pc::SpeakerEvent> events;
    int steps = 0;
    pc::ProgramEnd::Reason ended = pc::ProgramEnd::Reason::program;
    bool clockRunningAtEnd = true;
};

TEST(ScriptPlayer, TellsItsObserverWhatTheRunShowsAndPlaysTheLeftoverSoundThroughIt) {
    const support::TempFolder folder;
    Seen seen;
    pc::ScriptPlayer host(pc::script::parse("snap first\nmove 8 8\n"), 0, &seen);
    pc::Console console(host, pc::ConsoleSettings{folder.path() / "drive_c", true});
    host.attach(console);
    pc::ProgramEnd end;
    try {
        console.text.write("A");
        console.mouse.status();  // the snap, then the move
        // A tone of six steps, of which the program waits out two before it polls again.
        console.speaker.startClock([&console, step = std::make_shared<int>(0)] {
            if (*step == 0) console.speaker.sound(440);
            if ((*step)++ == 5) {
                console.speaker.off();
                console.speaker.stopClock();
            }
        });
        console.speakerWait();
        console.speakerWait();
        console.mouse.status();  // the script is used up here
        ADD_FAILURE() << "the used-up script did not end the run";
    } catch (const pc::ProgramEnd& how) {
        end = how;
    }
    host.finish(console, end);
    EXPECT_EQ(seen.what, (std::vector<std::string>{"attached", "snap first A", "finished"}));
    EXPECT_EQ(seen.ended, pc::ProgramEnd::Reason::scriptUsedUp);
    EXPECT_EQ(seen.queryTimes_s, (std::vector<double>{0.0, 2 * 2048 / pc::pitClock_hz}));
    EXPECT_EQ(seen.steps, 6) << "two waited out, four played out at the end";
    EXPECT_FALSE(seen.clockRunningAtEnd);
    ASSERT_EQ(seen.events.size(), 2u);
    EXPECT_EQ(seen.events[0].kind, pc::SpeakerEvent::Kind::tone);
    EXPECT_EQ(seen.events[1].kind, pc::SpeakerEvent::Kind::off);
    EXPECT_EQ(seen.events[1].step, 5u);
    EXPECT_EQ(host.secondsSinceMidnight(), 6 * 2048 / pc::pitClock_hz);
    EXPECT_FALSE(host.writeFailure());
}

}  // namespace
