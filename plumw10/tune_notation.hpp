#pragma once
// The quiz's music notation as a pure reading: a tune text in, the entries its notes and rests
// yield out, with the settings it leaves behind. Nothing here touches the console, so any
// text can be tried on it.
//
// Time: tune durations are counted in units of 1/400 s; the queue and the clock count steps
// of 2048/1193180 s; an entry of D units lasts D + D div 2 steps.
#include <cstdint>
#include <string_view>
#include <vector>

namespace plumwick {

enum class Articulation { legato, normal, staccato };
enum class PlayMode { foreground, background };

// What the player keeps from one tune to the next for the whole run.
struct PlayerSettings {
    int tempo = 120;        // quarter notes per minute, 32-255
    int defaultLength = 4;  // length of a note that gives none: 1 whole, 2 half, 4 quarter ... 64
    int octave = 4;         // 0-6
    Articulation articulation = Articulation::normal;
    PlayMode playMode = PlayMode::foreground;

    bool operator==(const PlayerSettings&) const = default;
};

// One entry of a note or rest as the notation yields it.
struct NoteEntry {
    enum class Kind {
        sounding,  // a note or rest of the tune, or a plain tone
        gap,       // the silent tail that normal and staccato articulation add after a note
    };
    Kind kind = Kind::sounding;
    int duration_units = 0;
    int pitch_hz = 0;  // 0: silence (rests and gaps)

    bool operator==(const NoteEntry&) const = default;
};

// What reading one tune text gives.
struct TuneReading {
    std::vector<NoteEntry> entries;  // in playing order; up to the refused command if any
    PlayerSettings settings;         // as the text leaves them (up to the refused command)
    bool rejected = false;           // a command was refused and reading stopped there
};

// Reads `text` from left to right with `start` as the settings in force. Never throws:
// a refused command ends the reading with `rejected` set and what was read before kept.
TuneReading readTune(std::string_view text, const PlayerSettings& start);

// The frequency of `semitone` (0 = C ... 11 = B) in `octave` (0-6), in whole hertz: the
// octave-6 value halved 6 - octave times, a half rounded up.
int notePitch_hz(int octave, int semitone);

// Length of a note or rest of length `length` (1-64) with `dots` dots at `tempo`, in units.
int noteDuration_units(int tempo, int length, int dots);

// How many steps an entry of `duration_units` lasts: D + D div 2, at most 65535.
std::uint16_t entryDuration_steps(int duration_units);

}  // namespace plumwick
