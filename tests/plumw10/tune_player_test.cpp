// The tune player on a console in virtual time: what the speaker sounds and when, the queue
// at full, the moment each call hands back, the refusals and the bell.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tune_player.hpp"
#include "tune_test_console.hpp"

namespace plumwick {
namespace {

using testing::expectedSound;
using testing::Sounded;
using testing::TuneConsole;

const char* const legatoRun = "T255L64MLO2BCADGEFEGDACBCADGEFEGDACB";  // 25 notes of 7 steps

TEST(TunePlayer, SoundsEveryEntryBackToBackThenSwitchesOff) {
    TuneConsole t;
    const std::string text = "T150L64MSO4BGEC<AFL16D";
    t.player.playTune(text);
    t.playOut();
    const auto entries = readTune(text, {}).entries;
    EXPECT_EQ(t.sounded(), expectedSound(entries));
    // One speaker call per entry, gaps included, then the speaker off.
    ASSERT_EQ(t.events.size(), entries.size() + 1);
    EXPECT_EQ(t.events.back().kind, pc::SpeakerEvent::Kind::off);
    EXPECT_FALSE(t.player.playerRunning());
    EXPECT_FALSE(t.console.speaker.clockRunning());
    EXPECT_EQ(t.player.toneCount(), 0);
    EXPECT_EQ(t.player.stepsLeft(), 0);
}

TEST(TunePlayer, RepeatedPitchIsLoadedAnewForEachNote) {
    TuneConsole t;
    t.player.playTune("MLCC");
    t.playOut();
    EXPECT_EQ(t.sounded(), (std::vector<Sounded>{{0, 300, 1047}, {300, 300, 1047}}));
}

// The foreground call returns once at most one note or rest waits and the sounding entry is
// in its last step; what is left sounds while the program goes on.
TEST(TunePlayer, ForegroundReturnsWhenTheLastNoteIsAboutToStart) {
    struct Case {
        std::string text;
        std::uint64_t returnStep;
        int toneCount, stepsLeft;
    };
    const Case cases[] = {
        // The 24th note is loaded at step 161 and in its last step after step 167.
        {legatoRun, 168, 1, 1},
        // The 6th note (F) is loaded at step 65 and in its last step after step 74; gaps do not count.
        {"T150L64MSO4BGEC<AFL16D", 75, 1, 1},
        // One note: nothing to wait for, the call comes back before it starts.
        {"T120L4MLC", 0, 1, 0},
    };
    for (const Case& c : cases) {
        TuneConsole t;
        t.player.playTune(c.text);
        EXPECT_EQ(t.now(), c.returnStep) << c.text;
        EXPECT_EQ(t.player.toneCount(), c.toneCount) << c.text;
        EXPECT_EQ(t.player.stepsLeft(), c.stepsLeft) << c.text;
        EXPECT_TRUE(t.player.playerRunning()) << c.text;
        t.playOut();
        EXPECT_EQ(t.sounded(), expectedSound(readTune(c.text, {}).entries)) << c.text;
    }
}

TEST(TunePlayer, BackgroundModeReturnsAtOnce) {
    TuneConsole t;
    t.player.playTune("MBT120L4CDE");
    EXPECT_EQ(t.now(), 0u);
    EXPECT_EQ(t.player.toneCount(), 3);
    EXPECT_EQ(t.player.settings().playMode, PlayMode::background);
    t.player.playTune("MF");
    EXPECT_EQ(t.player.settings().playMode, PlayMode::foreground);
}

TEST(TunePlayer, SettingsCarryOverToTheNextTune) {
    TuneConsole t;
    t.player.playTune("T200L8O2MS");
    t.player.playTune("C");
    t.playOut();
    EXPECT_EQ(t.sounded(), expectedSound(readTune("T200L8O2MSC", {}).entries));
    EXPECT_EQ(t.player.settings().tempo, 200);
    EXPECT_EQ(t.player.settings().articulation, Articulation::staccato);
}

// 60 staccato notes are 120 entries: the queue fills, the player waits on the clock and
// every entry still sounds once, in order.
TEST(TunePlayer, LongTuneWaitsAtTheFullQueueAndSoundsComplete) {
    TuneConsole t;
    std::string text = "T255L64MSO3";
    for (int i = 0; i < 10; ++i) text += "CDEFGA";
    int mostQueued = 0;
    t.log.alsoHeard = [&](const pc::SpeakerEvent&) { mostQueued = std::max(mostQueued, t.player.queuedEntries()); };
    int waitsAtFull = 0;
    t.log.onWait = [&] {
        if (t.player.queuedEntries() == TunePlayer::noteQueueCapacity) ++waitsAtFull;
    };
    t.player.playTune(text);
    EXPECT_GT(waitsAtFull, 0);
    EXPECT_EQ(mostQueued, TunePlayer::noteQueueCapacity - 1);  // one was just taken out
    t.playOut();
    const auto entries = readTune(text, {}).entries;
    ASSERT_EQ(entries.size(), 120u);
    EXPECT_EQ(t.sounded(), expectedSound(entries));
}

TEST(TunePlayer, RefusedTuneThrowsAndWhatCameBeforeStillSounds) {
    struct Case {
        const char* text;
        std::size_t queued;
    };
    const Case cases[] = {{"T120L4MLCDH", 2}, {"MSCO7", 2}, {"MLCMX", 1}, {"B#", 0}, {"MLCDEN85", 3}};
    for (const Case& c : cases) {
        TuneConsole t;
        try {
            t.player.playTune(c.text);
            ADD_FAILURE() << c.text << " was not refused";
        } catch (const pc::FatalError& error) {
            EXPECT_STREQ(error.what(), "Illegal function call") << c.text;
            EXPECT_EQ(error.place(), "playTune") << c.text;
        }
        EXPECT_EQ(t.player.queuedEntries(), static_cast<int>(c.queued)) << c.text;
        EXPECT_EQ(t.player.playerRunning(), c.queued > 0) << c.text;
        t.playOut();
        EXPECT_EQ(t.sounded(), expectedSound(readTune(c.text, {}).entries)) << c.text;
    }
}

TEST(TunePlayer, ToneLengthsRoundToUnitsOfATwentySecondTick) {
    struct Case {
        float ticks;
        std::uint64_t steps;
    };
    const Case cases[] = {
        {0.2f, 6},         // 4.4 units -> 4
        {0.1f, 3},         // 2.2 units -> 2
        {0.25f, 9},        // 5.5 units -> 6, the even neighbour
        {0.75f, 24},       // 16.5 units -> 16, the even neighbour
        {1.0f, 33},        // 22 units
        {0.05f, 1},        // 1.1 units -> 1
        {3000.0f, 65535},  // 66000 units capped at 65535, and the steps capped too
    };
    for (const Case& c : cases) {
        TuneConsole t;
        t.player.playTone(600, c.ticks);
        t.playOut();
        EXPECT_EQ(t.sounded(), (std::vector<Sounded>{{0, c.steps, 600}})) << c.ticks << " ticks";
    }
}

TEST(TunePlayer, ToneRefusals) {
    struct Case {
        int hz;
        float ticks;
    };
    const Case cases[] = {
        {600, -0.1f},
        {600, std::numeric_limits<float>::quiet_NaN()},
        {600, 65535.5f},
        {600, 65536.0f},
        {600, std::numeric_limits<float>::infinity()},
        {36, 0.2f},
        {0, 0.2f},
        {-600, 0.2f},
        {32768, 0.2f},
    };
    for (const Case& c : cases) {
        TuneConsole t;
        try {
            t.player.playTone(c.hz, c.ticks);
            ADD_FAILURE() << c.hz << " Hz " << c.ticks << " ticks was not refused";
        } catch (const pc::FatalError& error) {
            EXPECT_STREQ(error.what(), "Illegal function call");
            EXPECT_EQ(error.place(), "playTone");
        }
        EXPECT_EQ(t.player.queuedEntries(), 0);
    }
    // The edges that are still allowed.
    TuneConsole t;
    t.player.playTone(37, 0.2f);
    t.player.playTone(32767, 65535.4f);
    EXPECT_EQ(t.player.queuedEntries(), 2);
}

TEST(TunePlayer, ZeroTicksStopsEverythingAtOnce) {
    TuneConsole t;
    t.player.playTune(legatoRun);
    ASSERT_TRUE(t.player.playerRunning());
    const std::uint64_t stoppedAt = t.now();
    t.player.playTone(600, 0.0f);
    EXPECT_EQ(t.now(), stoppedAt);
    EXPECT_EQ(t.player.queuedEntries(), 0);
    EXPECT_EQ(t.player.toneCount(), 0);
    EXPECT_EQ(t.player.stepsLeft(), 0);
    EXPECT_FALSE(t.player.playerRunning());
    EXPECT_FALSE(t.console.speaker.clockRunning());
    EXPECT_EQ(t.events.back().kind, pc::SpeakerEvent::Kind::off);
    EXPECT_EQ(t.events.back().step, stoppedAt);
    // The player starts afresh afterwards.
    t.player.playTone(600, 0.2f);
    t.playOut();
    EXPECT_EQ(t.sounded().back(), (Sounded{stoppedAt, 6, 600}));
}

TEST(TunePlayer, ToneTooShortForAUnitNeitherSoundsNorWaits) {
    TuneConsole t;
    t.player.playTune("MB" + std::string(legatoRun));
    // Below 37 Hz would be refused, but a length of no unit ends the call first.
    t.player.playTone(20, 0.02f);
    EXPECT_EQ(t.log.speakerWaits, 0);
    EXPECT_EQ(t.player.toneCount(), 25);
}

// A tone right after a foreground tune: the tune has handed back with its last note waiting,
// so the tone is queued behind it at once and sounds straight after it.
TEST(TunePlayer, ToneAfterAForegroundTuneFollowsItsLastNote) {
    TuneConsole t;
    t.player.playTune(legatoRun);
    t.player.playTone(600, 0.2f);
    EXPECT_EQ(t.now(), 168u);
    EXPECT_EQ(t.player.toneCount(), 2);
    // The next tone waits until one tone is left and the sounding one is in its last step.
    t.player.playTone(700, 0.2f);
    EXPECT_EQ(t.now(), 175u);
    EXPECT_EQ(t.player.toneCount(), 2);
    t.playOut();
    const std::vector<Sounded> s = t.sounded();
    ASSERT_EQ(s.size(), 27u);
    EXPECT_EQ(s[25], (Sounded{175, 6, 600}));
    EXPECT_EQ(s[26], (Sounded{181, 6, 700}));
}

TEST(TunePlayer, BellWaitsUntilTheLastStepHasRun) {
    TuneConsole t;
    t.player.playTone(600, 1.0f);  // 33 steps
    t.player.ringBell();
    EXPECT_FALSE(t.player.playerRunning());
    ASSERT_EQ(t.bellSteps().size(), 1u);
    const auto& off = t.events[t.events.size() - 2];
    EXPECT_EQ(off.kind, pc::SpeakerEvent::Kind::off);
    EXPECT_EQ(off.step, 33u);
    EXPECT_GT(t.bellSteps()[0], off.step);

    // With nothing playing the bell rings at once.
    const int waits = t.log.speakerWaits;
    t.player.ringBell();
    EXPECT_EQ(t.log.speakerWaits, waits);
    EXPECT_EQ(t.bellSteps().size(), 2u);
}

// The program ends with notes still queued: the queue goes on with the step handler after
// the player has gone, so the host's finish plays it out, reading nothing of the player.
TEST(TunePlayer, WhatIsQueuedOutlivesThePlayerAndIsPlayedOut) {
    testing::TuneRunLog log;
    pc::ScriptPlayer host{pc::script::ParseResult{}, 0, &log};
    pc::Console console{host, pc::ConsoleSettings{}};
    host.attach(console);
    const std::vector<pc::SpeakerEvent>& events = log.events;
    {
        TunePlayer player(console);
        player.playTune(legatoRun);
    }
    EXPECT_TRUE(console.speaker.clockRunning()) << "the player's going only lets go of the queue";
    while (console.speaker.clockRunning()) console.speaker.runStep();  // as a host's finish does
    EXPECT_FALSE(console.speaker.clockRunning());
    ASSERT_EQ(events.size(), 26u);
    EXPECT_EQ(events.back().kind, pc::SpeakerEvent::Kind::off);
    EXPECT_EQ(events.back().step, 25u * 7u);
}

}  // namespace
}  // namespace plumwick
