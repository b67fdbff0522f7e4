#pragma once
// A console in virtual time for the tune tests: the script player with an empty script, whose
// clock advances one step each time the program waits on the speaker, and every speaker event
// kept with its step.
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "headless/script_player.hpp"
#include "platform/console.hpp"
#include "tune_player.hpp"

namespace plumwick {

// How test failures show an entry: {kind units, pitch}.
inline std::ostream& operator<<(std::ostream& out, const NoteEntry& e) {
    return out << "{" << (e.kind == NoteEntry::Kind::gap ? "gap " : "") << e.duration_units << " units, " << e.pitch_hz
               << " Hz}";
}

}  // namespace plumwick

namespace plumwick::testing {

// A stretch of sound as the speaker made it: from one entry load to the next (or to "off").
struct Sounded {
    std::uint64_t start_step;
    std::uint64_t length_steps;
    int hz;  // 0 for silence

    bool operator==(const Sounded&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Sounded& s) {
    return out << "{" << s.start_step << ", " << s.length_steps << ", " << s.hz << " Hz}";
}

// What a tune's run on the script player shows: every speaker event with its step, in order,
// and every step the host runs, each a wait on the speaker (a tune draws nothing).
struct TuneRunLog : pc::RunObserver {
    void heard(const pc::SpeakerEvent& event) override {
        events.push_back(event);
        if (alsoHeard) alsoHeard(event);
    }
    void stepDue(pc::Speaker& speaker) override {
        ++speakerWaits;
        if (onWait) onWait();
        speaker.runStep();
    }
    std::vector<pc::SpeakerEvent> events;
    std::function<void(const pc::SpeakerEvent&)> alsoHeard;  // runs after each event is kept
    int speakerWaits = 0;
    std::function<void()> onWait;  // runs before the step of each wait
};

struct TuneConsole {
    TuneConsole() { host.attach(console); }

    // Lets the clock run until the player has stopped.
    void playOut() {
        while (console.speaker.runStep()) {
        }
    }

    std::uint64_t now() const { return console.speaker.stepCount(); }

    // The tone events as stretches of sound, each ended by the next tone or an "off".
    std::vector<Sounded> sounded() const {
        std::vector<Sounded> out;
        const pc::SpeakerEvent* open = nullptr;
        for (const pc::SpeakerEvent& event : events) {
            if (event.kind == pc::SpeakerEvent::Kind::bell) continue;
            if (open) out.push_back({open->step, event.step - open->step, open->hz});
            open = event.kind == pc::SpeakerEvent::Kind::tone ? &event : nullptr;
        }
        return out;
    }

    std::vector<std::uint64_t> bellSteps() const {
        std::vector<std::uint64_t> out;
        for (const pc::SpeakerEvent& event : events)
            if (event.kind == pc::SpeakerEvent::Kind::bell) out.push_back(event.step);
        return out;
    }

    TuneRunLog log;
    pc::ScriptPlayer host{pc::script::ParseResult{}, 0, &log};
    pc::Console console{host, pc::ConsoleSettings{}};
    std::vector<pc::SpeakerEvent>& events = log.events;
    TunePlayer player{console};
};

// What a reading's entries sound like when played back to back from step `start`.
inline std::vector<Sounded> expectedSound(const std::vector<NoteEntry>& entries, std::uint64_t start = 0) {
    std::vector<Sounded> out;
    for (const NoteEntry& entry : entries) {
        const std::uint64_t length = entryDuration_steps(entry.duration_units);
        out.push_back({start, length, entry.pitch_hz});
        start += length;
    }
    return out;
}

}  // namespace plumwick::testing
