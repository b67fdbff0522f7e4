// The tune player on the headless host: sound.log lists every entry the step handler loads,
// and what is still queued when the player goes (the run ends, or a refused tune takes the
// fatal path) is played out in virtual time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "headless/headless_host.hpp"
#include "platform/console.hpp"
#include "temp_folder.hpp"
#include "tune_player.hpp"
#include "tunes.hpp"

namespace plumwick {
namespace {

namespace fs = std::filesystem;

class TuneHeadless : public ::testing::Test {
protected:
    // Runs `program` on a headless console as the launcher does and returns sound.log.
    std::string soundLogOf(const std::function<void(pc::Console&)>& program) {
        pc::HeadlessHost host(pc::script::parse(""), outDir, 0);
        pc::ConsoleSettings settings;
        settings.driveC = outDir / "drive_c";
        pc::Console console(host, settings);
        host.attach(console);
        try {
            program(console);
        } catch (const pc::FatalError&) {
        }
        host.finish(console, pc::ProgramEnd{});
        return support::readFile(outDir / "sound.log");
    }

    // The log lines ("start length hz") of `text` read with the settings at program start.
    static std::string expectedLog(std::string_view text, std::uint64_t start = 0) {
        std::string log;
        for (const NoteEntry& e : readTune(text, {}).entries) {
            const std::uint64_t length = entryDuration_steps(e.duration_units);
            log += std::to_string(start) + ' ' + std::to_string(length) + ' ' + std::to_string(e.pitch_hz) + '\n';
            start += length;
        }
        return log;
    }

    support::TempFolder folder;
    fs::path outDir = folder.path();
};

TEST_F(TuneHeadless, EveryEntryLoggedAndTheLastNotesPlayedOutAtTheEnd) {
    const std::string_view tune = tuneTableEntry('H').text;
    const std::string log = soundLogOf([&](pc::Console& console) {
        TunePlayer player(console);
        player.playTune(tune);
        ASSERT_TRUE(player.playerRunning()) << "the last note is still to sound when the call returns";
    });
    EXPECT_EQ(log, expectedLog(tune));
}

TEST_F(TuneHeadless, RefusedTunePlaysWhatCameBeforeTheFault) {
    const std::string log = soundLogOf([](pc::Console& console) {
        TunePlayer player(console);
        player.playTune("T120L4MLCDH");
    });
    EXPECT_EQ(log, expectedLog("T120L4MLCD"));
}

TEST_F(TuneHeadless, BellsOfTheSoundSwitchComeAfterTheTune) {
    const std::string log = soundLogOf([](pc::Console& console) {
        TunePlayer player(console);
        SoundState state;
        player.playTune("T255L64MLO2CDE");
        toggleSound(state, player, console);
    });
    EXPECT_EQ(log, expectedLog("T255L64MLO2CDE") + "22 bell\n22 bell\n22 bell\n");
}

}  // namespace
}  // namespace plumwick
