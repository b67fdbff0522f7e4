#include "tune_player.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace plumwick {

namespace {

constexpr int unitsPerTick = 22;
constexpr int maxEntry_units = 65535;
constexpr int lowestTone_hz = 37;
constexpr int highestTone_hz = 32767;  // the largest frequency a 16-bit argument can carry

const char* const illegalFunctionCall = "Illegal function call";

}  // namespace

// Everything the step handler reads and writes; every access is made with the clock held.
struct TunePlayer::NoteQueue {
    struct Entry {
        NoteEntry::Kind kind;
        std::uint16_t duration_steps;
        int pitch_hz;
    };

    explicit NoteQueue(pc::Speaker& s) : speaker(s) {}

    bool full() const { return size == noteQueueCapacity; }

    void push(const Entry& entry) {
        entries[(head + size) % noteQueueCapacity] = entry;
        ++size;
        if (entry.kind == NoteEntry::Kind::sounding) ++toneCount;
    }

    // The step handler: counts the sounding entry down and, at its end, loads the next one.
    void step() {
        if (stepsLeft > 0) {
            --stepsLeft;
            if (stepsLeft > 0) return;
        }
        if (size == 0) {
            speaker.off();
            speaker.stopClock();
            playerRunning = false;
            return;
        }
        const Entry entry = entries[head];
        head = (head + 1) % noteQueueCapacity;
        --size;
        if (entry.kind == NoteEntry::Kind::sounding) --toneCount;
        stepsLeft = entry.duration_steps;
        speaker.sound(entry.pitch_hz);
    }

    void stopAll() {
        head = size = 0;
        toneCount = stepsLeft = 0;
        playerRunning = false;
        speaker.off();
        speaker.stopClock();
    }

    pc::Speaker& speaker;
    std::array<Entry, noteQueueCapacity> entries{};
    int head = 0;
    int size = 0;
    int toneCount = 0;
    int stepsLeft = 0;
    bool playerRunning = false;
};

TunePlayer::TunePlayer(pc::Console& console)
    : console_(console), noteQueue_(std::make_shared<NoteQueue>(console.speaker)) {}

void TunePlayer::queueEntry(NoteEntry::Kind kind, std::uint16_t duration_steps, int pitch_hz) {
    for (;;) {
        {
            auto hold = console_.speaker.holdClock();
            if (!noteQueue_->full()) {
                noteQueue_->push({kind, duration_steps, pitch_hz});
                return;
            }
            // A full queue only empties while the clock runs.
            startPlayer();
        }
        console_.speakerWait();
    }
}

void TunePlayer::startPlayer() {
    auto hold = console_.speaker.holdClock();
    if (noteQueue_->playerRunning) return;
    noteQueue_->playerRunning = true;
    // The handler holds the queue, so what is queued outlives the player.
    console_.speaker.startClock([queue = noteQueue_] { queue->step(); });
}

void TunePlayer::waitForeground() {
    for (;;) {
        {
            auto hold = console_.speaker.holdClock();
            const NoteQueue& q = *noteQueue_;
            if (q.toneCount <= 1 && q.stepsLeft <= 1) return;
            // With the clock stopped nothing would ever change the counters.
            if (!q.playerRunning) return;
        }
        console_.speakerWait();
    }
}

void TunePlayer::playTune(std::string_view text) {
    TuneReading reading = readTune(text, settings_);
    settings_ = reading.settings;
    for (const NoteEntry& entry : reading.entries)
        queueEntry(entry.kind, entryDuration_steps(entry.duration_units), entry.pitch_hz);
    // The notes read before a refused command sound as well, while the fatal path shows.
    if (!reading.entries.empty()) startPlayer();
    if (reading.rejected) throw pc::FatalError(illegalFunctionCall, "playTune");
    if (settings_.playMode == PlayMode::foreground) waitForeground();
}

void TunePlayer::playTone(int hz, float ticks) {
    if (!(ticks >= 0.0f)) throw pc::FatalError(illegalFunctionCall, "playTone");
    if (ticks == 0.0f) {
        auto hold = console_.speaker.holdClock();
        noteQueue_->stopAll();
        return;
    }
    if (std::nearbyint(ticks) >= 65536.0f) throw pc::FatalError(illegalFunctionCall, "playTone");
    // The default rounding mode takes halves to the even neighbour.
    const float duration_units =
        std::min(std::nearbyint(ticks * static_cast<float>(unitsPerTick)), static_cast<float>(maxEntry_units));
    if (duration_units == 0.0f) return;
    if (settings_.playMode == PlayMode::foreground) waitForeground();
    if (hz < lowestTone_hz || hz > highestTone_hz) throw pc::FatalError(illegalFunctionCall, "playTone");
    queueEntry(NoteEntry::Kind::sounding, entryDuration_steps(static_cast<int>(duration_units)), hz);
    startPlayer();
}

void TunePlayer::ringBell() {
    for (;;) {
        {
            auto hold = console_.speaker.holdClock();
            if (!noteQueue_->playerRunning) break;
        }
        console_.speakerWait();
    }
    console_.speaker.bell();
}

int TunePlayer::toneCount() const {
    auto hold = console_.speaker.holdClock();
    return noteQueue_->toneCount;
}

int TunePlayer::stepsLeft() const {
    auto hold = console_.speaker.holdClock();
    return noteQueue_->stepsLeft;
}

bool TunePlayer::playerRunning() const {
    auto hold = console_.speaker.holdClock();
    return noteQueue_->playerRunning;
}

int TunePlayer::queuedEntries() const {
    auto hold = console_.speaker.holdClock();
    return noteQueue_->size;
}

}  // namespace plumwick
