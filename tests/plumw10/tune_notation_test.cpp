// The tune notation as a pure reading: pitches, durations, articulations, the settings a text
// leaves behind, and the commands it refuses.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "tune_notation.hpp"
#include "tune_test_console.hpp"

namespace plumwick {
namespace {

using Kind = NoteEntry::Kind;

NoteEntry note(int units, int hz) { return {Kind::sounding, units, hz}; }
NoteEntry gap(int units) { return {Kind::gap, units, 0}; }
// A rest has the kind of a sounding note with pitch 0, so it differs from a gap by its kind. The
// two stay apart in comparisons even when both are silent for the same number of units.
NoteEntry rest(int units) { return {Kind::sounding, units, 0}; }

// Starts from the default settings and changes one field, so a case that uses this shows the
// effect of the articulation alone.
PlayerSettings with(Articulation articulation) {
    PlayerSettings s;
    s.articulation = articulation;
    return s;
}

// The pitch is divided down from octave 6 in one go and rounded once. C is 4186 Hz there: 4186 / 4
// = 1046.5 gives 1047 in octave 4, and 4186 / 64 = 65.4 gives 65 in octave 0. Halving and rounding
// octave by octave would drift to 66.
TEST(TunePitch, OctaveSixHalvedWithHalvesRoundedUp) {
    struct Case {
        int octave, semitone, hz;
    };
    const Case cases[] = {
        {6, 0, 4186}, {6, 11, 7902}, {0, 0, 65},  {2, 9, 440}, {3, 11, 988}, {4, 9, 1760},  {1, 1, 139},  {0, 11, 123},
        {0, 5, 87},   {2, 0, 262},   {2, 5, 349}, {3, 2, 587}, {3, 4, 659},  {4, 11, 1976}, {4, 5, 1397}, {5, 10, 3730},
    };
    for (const Case& c : cases)
        EXPECT_EQ(notePitch_hz(c.octave, c.semitone), c.hz) << "octave " << c.octave << " semitone " << c.semitone;
}

// The expected base length is 96000 / (tempo * length), cut to a whole number: T120 L4 gives 200,
// and T255 L64 gives 5.88, cut to 5.
TEST(TuneDuration, UnitsFromTempoLengthAndDots) {
    struct Case {
        int tempo, length, dots, units;
    };
    // Dots work on the base after it has been cut, each adding half of what the one before added.
    // T255 L64 with two dots is 5 + 2.5 + 1.25 = 8.75, cut to 8; starting from the uncut 5.88
    // would give 10.
    const Case cases[] = {
        {120, 4, 0, 200}, {255, 64, 0, 5},  {200, 8, 1, 90},  {120, 64, 1, 18}, {120, 16, 1, 75},
        {32, 1, 0, 3000}, {120, 4, 3, 375}, {150, 64, 0, 10}, {150, 64, 1, 15}, {255, 64, 2, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(noteDuration_units(c.tempo, c.length, c.dots), c.units)
            << "T" << c.tempo << " L" << c.length << " dots " << c.dots;
}

TEST(TuneDuration, StepsAreUnitsAndAHalfCappedAt65535) {
    // An odd count loses its half step, so 5 units are 7 steps. 43690 is the last count that fits
    // without the cap, as 43690 * 3 / 2 is exactly 65535.
    const std::pair<int, int> cases[] = {{1, 1},     {2, 3},         {5, 7},         {50, 75},
                                         {200, 300}, {43690, 65535}, {43691, 65535}, {65535, 65535}};
    for (auto [units, steps] : cases) EXPECT_EQ(entryDuration_steps(units), steps) << units << " units";
}

TEST(TuneArticulation, SplitsANoteIntoSoundAndGap) {
    struct Case {
        const char* text;
        // Handed in through the settings, because the texts contain no M command of their own.
        Articulation articulation;
        std::vector<NoteEntry> entries;
    };
    // Sound and gap are each cut to whole units separately, so a split note can be shorter than
    // its full length. At 5 units staccato gives 3.75, cut to 3, and 1.25, cut to 1: four units in
    // all. A gap that comes to zero units yields no entry.
    const Case cases[] = {
        {"C", Articulation::legato, {note(200, 1047)}},
        {"C", Articulation::normal, {note(175, 1047), gap(25)}},
        {"C", Articulation::staccato, {note(150, 1047), gap(50)}},
        // D = 5: normal leaves no gap at all, staccato a one-unit gap.
        {"T255L64C", Articulation::normal, {note(4, 1047)}},
        {"T255L64C", Articulation::staccato, {note(3, 1047), gap(1)}},
        // Rests are never split.
        {"P4", Articulation::staccato, {rest(200)}},
        {"T200P8.", Articulation::normal, {rest(90)}},
    };
    for (const Case& c : cases) {
        const TuneReading r = readTune(c.text, with(c.articulation));
        EXPECT_FALSE(r.rejected) << c.text;
        EXPECT_EQ(r.entries, c.entries) << c.text;
    }
}

// Pitches of the octave-2 notes the legato run uses.
const std::map<char, int> octave2_hz{{'C', 262}, {'D', 294}, {'E', 330}, {'F', 349},
                                     {'G', 392}, {'A', 440}, {'B', 494}};

// The play mode keeps its default, which fits the tunes below because none of them contains MB or
// MF.
PlayerSettings leftBehind(int tempo, int defaultLength, int octave, Articulation articulation) {
    PlayerSettings s;
    s.tempo = tempo;
    s.defaultLength = defaultLength;
    s.octave = octave;
    s.articulation = articulation;
    return s;
}

// Whole tunes read with the settings at program start: every entry they yield, and the
// settings they leave for the next tune.
TEST(TuneWorkedValues, TunesGiveTheirEntriesAndLeaveTheirSettings) {
    std::vector<NoteEntry> legatoRun;
    // The letters repeat the tune's text after its commands, so the two strings must be changed
    // together. A letter without a pitch in the map makes at() throw.
    for (char letter : std::string("BCADGEFEGDACBCADGEFEGDACB")) legatoRun.push_back(note(5, octave2_hz.at(letter)));
    const struct {
        const char* text;
        std::vector<NoteEntry> entries;
        PlayerSettings settings;
    } tunes[] = {
        // A legato run at tempo 255: twenty-five notes of 5 units, seven steps each.
        {"T255L64MLO2BCADGEFEGDACBCADGEFEGDACB", legatoRun, leftBehind(255, 64, 2, Articulation::legato)},
        // Staccato with an octave down and a change of length.
        {"T150L64MSO4BGEC<AFL16D",
         {note(7, 1976), gap(2), note(7, 1568), gap(2), note(7, 1319), gap(2), note(7, 1047), gap(2), note(7, 880),
          gap(2), note(7, 699), gap(2), note(30, 587), gap(10)},
         leftBehind(150, 16, 3, Articulation::staccato)},
        // Dotted staccato notes climbing two octaves.
        {"T120L64MSO2E.A.>D.G.>C.F.B.",
         {note(13, 330), gap(4), note(13, 440), gap(4), note(13, 587), gap(4), note(13, 784), gap(4), note(13, 1047),
          gap(4), note(13, 1397), gap(4), note(13, 1976), gap(4)},
         leftBehind(120, 64, 4, Articulation::staccato)},
        // A climb from octave 0.
        {"T150L64MSO0F>CG>DA>EB.",
         {note(7, 87), gap(2), note(7, 131), gap(2), note(7, 196), gap(2), note(7, 294), gap(2), note(7, 440), gap(2),
          note(7, 659), gap(2), note(11, 988), gap(3)},
         leftBehind(150, 64, 3, Articulation::staccato)},
    };
    // Each tune is read from default settings rather than from what the previous one left, so the
    // order of the table does not matter.
    for (const auto& t : tunes) {
        const TuneReading r = readTune(t.text, {});
        EXPECT_FALSE(r.rejected) << t.text;
        EXPECT_EQ(r.entries, t.entries) << t.text;
        EXPECT_TRUE(r.settings == t.settings) << t.text << " leaves octave " << r.settings.octave << ", L"
                                              << r.settings.defaultLength << ", T" << r.settings.tempo;
    }
    EXPECT_EQ(entryDuration_steps(5), 7) << "the legato run's notes";
}

// With no M command in the text, the articulation passed in decides the split: 21 letters give 21
// entries in legato and 42 in staccato, where every 5-unit note becomes 3 units of sound and 1 of
// gap.
TEST(TuneWorkedValues, TuneWithoutArticulationPlaysWithTheOneLeftBefore) {
    const char* text = "T255L64O4CDEFGABO3CDEFGABO2CDEFGAB";
    const TuneReading legato = readTune(text, with(Articulation::legato));
    const TuneReading staccato = readTune(text, with(Articulation::staccato));
    EXPECT_EQ(legato.entries.size(), 21u);
    EXPECT_EQ(legato.entries.front(), note(5, 1047));
    EXPECT_EQ(staccato.entries.size(), 42u);
    EXPECT_EQ(staccato.entries[0], note(3, 1047));
    EXPECT_EQ(staccato.entries[1], gap(1));
    EXPECT_EQ(staccato.entries.back(), gap(1));
}

// A setting takes effect from its place in the text onward. The dotted C# comes before "ml" and is
// still split by the staccato passed in, while the notes after it are whole.
TEST(TuneWorkedValues, FirstNoteTakesTheLeftArticulationBeforeLegatoIsSet) {
    const TuneReading r = readTune("T120L16O4C#.P16T255L64mlC#DD#EFF#GG#AA#BO5CC#DD#EF", with(Articulation::staccato));
    ASSERT_FALSE(r.rejected);
    // Two entries for the split C#, one for the rest, and 17 legato notes: 11 from C# to B in
    // octave 4 and 6 from C to F in octave 5.
    ASSERT_EQ(r.entries.size(), 2u + 1u + 17u);
    EXPECT_EQ(r.entries[0], note(56, 1109));  // 75 units: three quarters sound
    EXPECT_EQ(r.entries[1], gap(18));
    EXPECT_EQ(r.entries[2], rest(50));
    EXPECT_EQ(r.entries[3], note(5, 1109));
    EXPECT_EQ(r.entries.back(), note(5, 2794));  // F of octave 5
    EXPECT_EQ(r.settings.articulation, Articulation::legato);
}

// Texts that must read exactly alike.
TEST(TuneNotation, EquivalentSpellings) {
    // Note numbers count semitones from 1 at the C of octave 0, twelve to an octave: N37 is (37 -
    // 1) / 12 = octave 3, semitone 0. A semicolon ends the number, so the digits after it are read
    // as a length. The octave shifts stop at 0 and 6 without a refusal.
    const std::pair<const char*, const char*> cases[] = {
        {"t255l64mso4c#d", "T255L64MSO4C#D"},
        {"ml c", "MLC"},
        {"Ms C", "MSC"},
        {" T 1 2 0\tC 8 ", "T120C8"},
        {"C8;D", "C8D"},
        {"T150;L8;C", "T150L8C"},
        {"C+", "C#"},
        {"B-", "A#"},
        {"A-", "G#"},
        {"D-8", "C#8"},
        {"C0", "C"},
        {"L8C", "C8"},
        {">C", "O5C"},
        {"O0<C", "O0C"},
        {"O6>C", "O6C"},
        {"N37", "O3C"},
        {"N1", "O0C"},
        {"N84", "O6B"},
        {"N49;16.", "O4C16."},
        {"N1C", "O0CO4C"},  // a note number leaves the octave alone
        {"N0", "P4"},
        {"N0;8.", "P8."},
        {"P0C", "C"},
        {"P0..C", "C"},
        {"MNC", "C"},
    };
    for (auto [a, b] : cases) {
        const TuneReading ra = readTune(a, {});
        const TuneReading rb = readTune(b, {});
        EXPECT_FALSE(ra.rejected) << a;
        EXPECT_FALSE(rb.rejected) << b;
        // Just the entries are compared, since alike sounding texts may leave different settings:
        // L8C changes the default length for later notes, C8 does not.
        EXPECT_EQ(ra.entries, rb.entries) << a << " vs " << b;
    }
}

TEST(TuneNotation, SettingsLeftByATextWithoutNotes) {
    const TuneReading r = readTune("T200L8O2MSMB", {});
    ASSERT_FALSE(r.rejected);
    EXPECT_TRUE(r.entries.empty());
    PlayerSettings expected;
    expected.tempo = 200;
    expected.defaultLength = 8;
    expected.octave = 2;
    expected.articulation = Articulation::staccato;
    expected.playMode = PlayMode::background;
    EXPECT_EQ(r.settings, expected);
    // Starting from the settings just checked shows that MF and MN undo MB and MS left by an
    // earlier text.
    EXPECT_EQ(readTune("MF", expected).settings.playMode, PlayMode::foreground);
    EXPECT_EQ(readTune("MN", expected).settings.articulation, Articulation::normal);
}

TEST(TuneNotation, RefusedCommandsStopTheReadingAndKeepWhatCameBefore) {
    struct Case {
        const char* text;
        std::size_t entriesKept;
    };
    // A note under the default articulation counts as two entries, sound and gap, so "CDHE" keeps
    // 4, while "MLCDEO9F" keeps 3 whole notes. A semicolon is accepted after a number but not
    // after a bare letter, which is why "C;" is refused once C has been read.
    const Case cases[] = {
        {"O7", 0},   {"L65", 0},      {"T31", 0},  {"T256", 0},
        {"N85", 0},  {"C65", 0},      {"P65", 0},  {"L0", 0},
        {"B#", 0},   {"B+", 0},       {"E#", 0},   {"C-", 0},
        {"F-", 0},   {"H", 0},        {"MX", 0},   {"MC", 0},
        {"M", 0},    {"M1", 0},       {"T", 0},    {"O", 0},
        {"L", 0},    {"P", 0},        {"N", 0},    {"LC", 0},
        {"TX", 0},   {"X", 0},        {";", 0},    {"12", 0},
        {"C;", 2},   {"T120.", 0},    {"C#-", 2},  {"N99999999999999999999", 0},
        {"CDHE", 4}, {"MLCDEO9F", 3}, {"P8CM", 3},
    };
    for (const Case& c : cases) {
        const TuneReading r = readTune(c.text, {});
        EXPECT_TRUE(r.rejected) << c.text;
        EXPECT_EQ(r.entries.size(), c.entriesKept) << c.text;
    }
}

// The caller gets back the settings reached at the point of refusal, not the ones it passed in.
TEST(TuneNotation, SettingsBeforeARefusedCommandStay) {
    const TuneReading r = readTune("T200O5L8H", {});
    EXPECT_TRUE(r.rejected);
    EXPECT_EQ(r.settings.tempo, 200);
    EXPECT_EQ(r.settings.octave, 5);
    EXPECT_EQ(r.settings.defaultLength, 8);
}

// Any text at all: the reading ends, and whatever it yields is a playable entry.
TEST(TuneNotation, ArbitraryTextsYieldOnlyPlayableEntries) {
    // H, X and Z are in the alphabet so that some texts run into a refusal; the blanks, signs and
    // digits produce odd but readable spellings too.
    const std::string alphabet = "ABCDEFGNPLOTMabcdefgnplotmsfSF<>#+-.;0123456789 \tHXZ";
    std::mt19937 random(5);
    // A length of 0 is possible, so the empty text is among the inputs.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 40);
    PlayerSettings settings;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (std::size_t n = length(random); n > 0; --n) text += alphabet[pick(random)];
        const TuneReading r = readTune(text, settings);
        for (const NoteEntry& e : r.entries) {
            ASSERT_GE(e.duration_units, 1) << text;
            // The longest base is 3000 units, at T32 L1, and dots add ever smaller halves, so even
            // many of them stay within twice that.
            ASSERT_LE(e.duration_units, 6000) << text;
            // The bounds are the C of octave 0 and the B of octave 6; 0 stands for silence.
            ASSERT_TRUE(e.pitch_hz == 0 || (e.pitch_hz >= 65 && e.pitch_hz <= 7902)) << text;
            ASSERT_TRUE(e.kind == Kind::sounding || e.pitch_hz == 0) << text;
        }
        ASSERT_GE(r.settings.tempo, 32);
        ASSERT_LE(r.settings.tempo, 255);
        ASSERT_GE(r.settings.octave, 0);
        ASSERT_LE(r.settings.octave, 6);
        ASSERT_GE(r.settings.defaultLength, 1);
        ASSERT_LE(r.settings.defaultLength, 64);
        // Carrying the settings on lets later texts start from many different states. It also
        // means that a bad value left by one text would spoil the ones after it.
        settings = r.settings;
    }
}

}  // namespace
}  // namespace plumwick
