/*
 * Turns a tune text into timed entries of pitch and length. readTune copies the starting settings
 * into the reading, then has readCommand take one command after another from the Cursor. A command
 * either changes those settings for what follows or appends entries computed from them. Refusals
 * travel back as empty optionals or false, which ends the reading.
 */
#include "tune_notation.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace plumwick {

namespace {

// The twelve equal-tempered frequencies of octave 6; every other octave is derived by halving.
constexpr std::array<int, 12> octave6_hz{4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902};

// Semitones of the note letters A-G counted from C.
constexpr std::array<int, 7> letterSemitone{9, 11, 0, 2, 4, 5, 7};

// Reads a tune text one significant character at a time: blanks and tabs count for nothing
// anywhere, letters are taken in upper case.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    // Blanks are skipped for good before looking, so pos_ stands on the returned character and a
    // following advance() drops exactly that one. Empty at the end of the text.
    std::optional<char> peek() {
        skipBlanks();
        if (pos_ >= text_.size()) return std::nullopt;
        const char c = text_[pos_];
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    void advance() { ++pos_; }
    bool takeIf(char wanted) {
        if (peek() != wanted) return false;
        advance();
        return true;
    }
    // A run of digits and a ";" right after it, or nothing when no digit follows. Runs too
    // long for any range saturate, so they are refused like any other number out of range.
    std::optional<long> number() {
        std::optional<long> value;
        for (std::optional<char> c = peek(); c && *c >= '0' && *c <= '9'; c = peek()) {
            // Capping at every digit keeps the next product small, at most 10,000,009, so no run
            // of digits can overflow.
            value = std::min(value.value_or(0) * 10 + (*c - '0'), 1'000'000L);
            advance();
        }
        if (value) takeIf(';');
        return value;
    }
    int dots() {
        int count = 0;
        while (takeIf('.')) ++count;
        return count;
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    // A view, not a copy: the caller's text must outlive the cursor.
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A rest counts as sounding, with pitch 0, so the player's count of waiting tones includes it. It
// gets no gap, whatever the articulation.
void addRest(TuneReading& reading, int duration_units) {
    reading.entries.push_back({NoteEntry::Kind::sounding, duration_units, 0});
}

// Both parts round down, so together they may fall a unit short: in normal articulation 200 units
// split into 175 and 25, but 25 units into 21 and 3.
void addNote(TuneReading& reading, int duration_units, int pitch_hz) {
    int sounding_units = duration_units;
    int gap_units = 0;
    switch (reading.settings.articulation) {
        case Articulation::legato: break;
        case Articulation::normal:
            sounding_units = std::max(1, 7 * duration_units / 8);
            gap_units = duration_units / 8;
            break;
        case Articulation::staccato:
            sounding_units = std::max(1, 3 * duration_units / 4);
            gap_units = duration_units / 4;
            break;
    }
    reading.entries.push_back({NoteEntry::Kind::sounding, sounding_units, pitch_hz});
    if (gap_units > 0) reading.entries.push_back({NoteEntry::Kind::gap, gap_units, 0});
}

// A note's optional length: none or 0 means the default length. Empty when out of range.
std::optional<int> noteLength(Cursor& cursor, const PlayerSettings& settings) {
    const std::optional<long> length = cursor.number();
    if (!length || *length == 0) return settings.defaultLength;
    if (*length > 64) return std::nullopt;
    return static_cast<int>(*length);
}

// A number a command needs, within its range; empty when missing or out of range.
std::optional<int> requiredNumber(Cursor& cursor, long least, long greatest) {
    const std::optional<long> value = cursor.number();
    if (!value || *value < least || *value > greatest) return std::nullopt;
    return static_cast<int>(*value);
}

// Reads one command; false when it is refused.
bool readCommand(Cursor& cursor, TuneReading& reading) {
    PlayerSettings& s = reading.settings;
    // readTune calls this only after peek() has found a character, so the optional holds a value.
    const char command = *cursor.peek();
    cursor.advance();
    switch (command) {
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G': {
            // Refusing B sharp and C flat keeps the semitone within 0-11, the index range of
            // octave6_hz. E sharp and F flat are refused too.
            int semitone = letterSemitone[static_cast<std::size_t>(command - 'A')];
            if (cursor.takeIf('#') || cursor.takeIf('+')) {
                if (command == 'B' || command == 'E') return false;
                semitone += 1;
            } else if (cursor.takeIf('-')) {
                if (command == 'C' || command == 'F') return false;
                semitone -= 1;
            }
            const std::optional<int> length = noteLength(cursor, s);
            if (!length) return false;
            const int dots = cursor.dots();
            addNote(reading, noteDuration_units(s.tempo, *length, dots), notePitch_hz(s.octave, semitone));
            return true;
        }
        case 'N': {
            const std::optional<int> n = requiredNumber(cursor, 0, 84);
            if (!n) return false;
            const std::optional<int> length = noteLength(cursor, s);
            if (!length) return false;
            const int duration_units = noteDuration_units(s.tempo, *length, cursor.dots());
            if (*n == 0) {
                addRest(reading, duration_units);
            } else {
                // Numbers run in semitones from 1, the C of octave 0: 46 gives octave 3 and
                // semitone 9, an A, and 84 gives octave 6 and semitone 11.
                addNote(reading, duration_units, notePitch_hz((*n - 1) / 12, (*n - 1) % 12));
            }
            return true;
        }
        case 'P': {
            const std::optional<int> length = requiredNumber(cursor, 0, 64);
            if (!length) return false;
            // Dots are taken even for length 0, which adds no entry; left in the text, they would
            // be refused as a command.
            const int dots = cursor.dots();
            if (*length > 0) addRest(reading, noteDuration_units(s.tempo, *length, dots));
            return true;
        }
        case 'L': {
            const std::optional<int> length = requiredNumber(cursor, 1, 64);
            if (!length) return false;
            s.defaultLength = *length;
            return true;
        }
        case 'O': {
            const std::optional<int> octave = requiredNumber(cursor, 0, 6);
            if (!octave) return false;
            s.octave = *octave;
            return true;
        }
        case 'T': {
            const std::optional<int> tempo = requiredNumber(cursor, 32, 255);
            if (!tempo) return false;
            s.tempo = *tempo;
            return true;
        }
        case '>':
            // At the top or bottom octave the step is accepted without effect, whereas an O number
            // out of range is refused.
            if (s.octave < 6) ++s.octave;
            return true;
        case '<':
            if (s.octave > 0) --s.octave;
            return true;
        case 'M': {
            // The mode letter is only peeked at until it is recognised. MF and MB just record a
            // setting, which playTune looks at after queueing the whole text, so the last one
            // counts.
            const std::optional<char> mode = cursor.peek();
            if (!mode) return false;
            switch (*mode) {
                case 'L': s.articulation = Articulation::legato; break;
                case 'N': s.articulation = Articulation::normal; break;
                case 'S': s.articulation = Articulation::staccato; break;
                case 'F': s.playMode = PlayMode::foreground; break;
                case 'B': s.playMode = PlayMode::background; break;
                default: return false;
            }
            cursor.advance();
            return true;
        }
        default: return false;
    }
}

}  // namespace

int notePitch_hz(int octave, int semitone) {
    const int shift = 6 - octave;
    const int base_hz = octave6_hz[static_cast<std::size_t>(semitone)];
    // Octave 6 must return here, since the rounding below would shift by -1.
    if (shift == 0) return base_hz;
    // The last bit shifted out rounds the result once, not at every halving: C in octave 4 is 4186
    // >> 2 = 1046, plus the dropped 1, so 1047.
    return (base_hz >> shift) + ((base_hz >> (shift - 1)) & 1);
}

int noteDuration_units(int tempo, int length, int dots) {
    // A whole note has four quarters, hence 400 * 60 * 4 = 96000. Tempo 120 and length 4 give 200
    // units; two dots add 100 and 50. The halves shrink to 0, so dots never double a note.
    int duration_units = 96000 / (tempo * length);
    int dotted_units = duration_units;
    for (int i = 0; i < dots; ++i) {
        dotted_units /= 2;
        duration_units += dotted_units;
    }
    return duration_units;
}

std::uint16_t entryDuration_steps(int duration_units) {
    // The cap comes before the cast, which would otherwise wrap: 65535 units make 98302 steps, cut
    // to 65535.
    return static_cast<std::uint16_t>(std::min(duration_units + duration_units / 2, 65535));
}

TuneReading readTune(std::string_view text, const PlayerSettings& start) {
    TuneReading reading;
    reading.settings = start;
    Cursor cursor(text);
    // Each pass consumes at least the command letter, so the loop ends. Notes are appended only
    // once fully read, so a refused one leaves no entry.
    while (cursor.peek()) {
        if (!readCommand(cursor, reading)) {
            reading.rejected = true;
            break;
        }
    }
    return reading;
}

}  // namespace plumwick
