// A tune text in the quiz's notation, read and then played through the real tune player in
// virtual time: the player sounds exactly the entries the reading gives, for exactly their
// length, and a refused text is the one "Illegal function call".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "headless/script_player.hpp"
#include "platform/console.hpp"
#include "platform/errors.hpp"
#include "tune_notation.hpp"
#include "tune_player.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Long texts only repeat what short ones find, and take long to play.
    if (size > 256) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const plumwick::TuneReading reading = plumwick::readTune(text, plumwick::PlayerSettings{});
    std::uint64_t expected_steps = 0;
    for (const plumwick::NoteEntry& entry : reading.entries) {
        if (entry.duration_units < 0 || entry.pitch_hz < 0) std::abort();
        expected_steps += plumwick::entryDuration_steps(entry.duration_units);
    }

    // The script player with no script: each wait on the speaker runs one step of its clock.
    pc::ScriptPlayer host{pc::script::ParseResult{}};
    pc::Console console(host, pc::ConsoleSettings{});
    struct Span : pc::SpeakerListener {
        std::uint64_t firstTone = 0, lastOff = 0;
        bool anyTone = false;
        void heard(const pc::SpeakerEvent& event) override {
            if (event.kind == pc::SpeakerEvent::Kind::bell) return;
            if (!anyTone && event.kind == pc::SpeakerEvent::Kind::tone) firstTone = event.step, anyTone = true;
            lastOff = event.step;
        }
    } span;
    console.speaker.setListener(&span);
    bool refused = false;
    {
        plumwick::TunePlayer player(console);
        try {
            player.playTune(text);
        } catch (const pc::FatalError& error) {
            if (std::string(error.what()) != "Illegal function call") std::abort();
            refused = true;
        }
        if (refused != reading.rejected) std::abort();
        if (player.settings() != reading.settings) std::abort();
        while (console.speaker.runStep()) {
        }
    }
    if (span.anyTone && span.lastOff - span.firstTone != expected_steps) std::abort();
    return 0;
}
