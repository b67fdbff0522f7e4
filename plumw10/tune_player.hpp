#pragma once
// The tune player: tune texts in the quiz's music notation, plain tones and the console bell,
// all through one note queue that the speaker's step clock drains while the program runs on.
//
// `readTune` (tune_notation.hpp) turns a tune text into the entries its notes and rests yield.
// `TunePlayer` queues those entries, runs the step handler on the speaker's clock and decides
// when a play call hands control back.
//
// Time: tune durations are counted in units of 1/400 s; the queue and the clock count steps
// of 2048/1193180 s; an entry of D units lasts D + D div 2 steps. Tone lengths given to
// `playTone` are clock ticks, 18.2 a second, 22 units each.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/console.hpp"
#include "tune_notation.hpp"

namespace plumwick {

// The player over the console's speaker. One per run; its settings last for the run. The note
// queue belongs to the step handler as much as to the player: when the player goes away (the
// program ends, or a refused tune takes the fatal path) the queue goes on sounding on the
// speaker's clock, and the host's finish plays out what is left.
//
// All calls are made from the program's thread. The step handler runs wherever the host runs
// the clock (a callback, a thread, virtual time) and only ever with the clock held.
class TunePlayer {
public:
    static constexpr int noteQueueCapacity = 38;

    explicit TunePlayer(pc::Console& console);
    TunePlayer(const TunePlayer&) = delete;
    TunePlayer& operator=(const TunePlayer&) = delete;

    // Plays a tune text. Its notes are queued as they are read; at a full queue the call
    // waits until the clock has taken an entry out. In the foreground mode it returns when
    // at most one note or rest is still waiting and the entry now sounding is in its last
    // step; the rest sounds while the program goes on. A refused command throws
    // pc::FatalError("Illegal function call") after the notes before it have been queued and
    // the clock started.
    void playTune(std::string_view text);

    // Queues one tone of `hz` (37-32767) lasting `ticks` clock ticks (rounded to whole units
    // of 1/22 tick, halves to even; at most 65535 units). 0 ticks stops all sound at once
    // and empties the queue; a length that rounds to 0 units plays nothing. In the
    // foreground mode it first waits as a tune's end does, then returns while its tone
    // sounds. Negative ticks, ticks that round to 65536 or more and a frequency out of range
    // throw pc::FatalError("Illegal function call").
    void playTone(int hz, float ticks);

    // Waits until the queue has fully run out, last step included, then rings the console
    // bell.
    void ringBell();

    // For tests and the integration: the shared counters, read with the clock held.
    int toneCount() const;       // sounding entries waiting in the queue (not yet started)
    int stepsLeft() const;       // steps still to run of the entry now sounding; 0 if none
    bool playerRunning() const;  // from the clock's start until the queue has run empty
    int queuedEntries() const;   // entries in the queue, sounding and gaps (at most 38)
    const PlayerSettings& settings() const { return settings_; }

private:
    struct NoteQueue;

    // Adds one entry as a whole, waiting on the clock while the queue is full.
    void queueEntry(NoteEntry::Kind kind, std::uint16_t duration_steps, int pitch_hz);
    // Starts the step clock unless it runs.
    void startPlayer();
    // The foreground return rule: until toneCount <= 1 and stepsLeft <= 1.
    void waitForeground();

    pc::Console& console_;
    PlayerSettings settings_;
    std::shared_ptr<NoteQueue> noteQueue_;  // shared with the step handler
};

}  // namespace plumwick
