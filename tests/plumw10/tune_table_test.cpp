// The quiz's sounds: the tune table note by note, the generated effects, the two answer
// cycles, the sound switch and the closing tunes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tune_test_console.hpp"
#include "tunes.hpp"

namespace plumwick {
namespace {

using testing::Sounded;
using testing::TuneConsole;

// The table must stay in letter order without holes, because an entry's place is checked against
// its distance from 'A'.
TEST(TuneTable, LettersInOrderWithTheFourEffects) {
    for (std::size_t i = 0; i < tuneTable.size(); ++i) {
        const TuneTableEntry& entry = tuneTable[i];
        EXPECT_EQ(entry.letter, static_cast<char>('A' + i));
        // Comparing addresses proves that the lookup hands out the table's own entry and not a
        // copy.
        EXPECT_EQ(&tuneTableEntry(entry.letter), &entry);
        const bool isEffect = std::string("OQWY").find(entry.letter) != std::string::npos;
        EXPECT_EQ(entry.effect != Effect::none, isEffect) << entry.letter;
        // An entry has either a text or an effect: the tune text is empty exactly for the letters
        // whose sound is generated.
        EXPECT_EQ(entry.text.empty(), isEffect) << entry.letter;
    }
    EXPECT_EQ(tuneTableEntry('O').effect, Effect::riseFallSweep);
    EXPECT_EQ(tuneTableEntry('Q').effect, Effect::fallingSweep);
    EXPECT_EQ(tuneTableEntry('W').effect, Effect::sineWarble);
    EXPECT_EQ(tuneTableEntry('Y').effect, Effect::randomChirps);
}

// Every tune, read as the player would with the settings at program start: the number of
// notes and rests, and the first and last pitch.
TEST(TuneTable, EveryTuneCountedNoteByNote) {
    struct Case {
        std::string_view text;
        // Rests are counted apart from notes. A lastHz of 0 marks a tune that ends in a rest.
        int notes, rests, firstHz, lastHz;
    };
    const Case cases[] = {
        {tuneTableEntry('A').text, 2, 0, 988, 740},
        {tuneTableEntry('B').text, 36, 0, 1976, 65},
        {tuneTableEntry('C').text, 28, 2, 247, 0},
        {tuneTableEntry('D').text, 25, 0, 494, 494},
        {tuneTableEntry('E').text, 25, 0, 988, 988},
        {tuneTableEntry('F').text, 25, 0, 1976, 1976},
        {tuneTableEntry('G').text, 25, 0, 3951, 3951},
        {tuneTableEntry('H').text, 7, 0, 1976, 587},
        {tuneTableEntry('I').text, 7, 0, 1976, 330},
        {tuneTableEntry('J').text, 7, 0, 1976, 175},
        {tuneTableEntry('K').text, 28, 2, 131, 0},
        {tuneTableEntry('L').text, 28, 2, 262, 0},
        {tuneTableEntry('M').text, 28, 2, 523, 0},
        {tuneTableEntry('N').text, 52, 1, 1109, 1109},
        {tuneTableEntry('P').text, 14, 0, 1865, 6272},
        {tuneTableEntry('R').text, 7, 0, 587, 1976},
        {tuneTableEntry('S').text, 17, 0, 1109, 2794},
        {tuneTableEntry('T').text, 18, 1, 1109, 2794},
        {tuneTableEntry('U').text, 14, 0, 523, 587},
        {tuneTableEntry('V').text, 30, 0, 1319, 1568},
        {tuneTableEntry('X').text, 18, 0, 1319, 1319},
        {tuneTableEntry('Z').text, 21, 0, 1047, 494},
        {finishTune1, 17, 0, 1175, 1319},
        {finishTune2, 7, 0, 330, 1976},
        {finishTune3, 7, 0, 87, 988},
        {finishTune4, 28, 2, 494, 0},
        {finishTune5, 28, 2, 988, 0},
        {finishTune6, 28, 2, 1976, 0},
    };
    for (const Case& c : cases) {
        const TuneReading r = readTune(c.text, {});
        ASSERT_FALSE(r.rejected) << c.text;
        std::vector<int> pitches;
        int rests = 0;
        for (const NoteEntry& e : r.entries) {
            // Gaps come from the articulation and not from the tune's text, so counting them would
            // nearly double the count of a staccato tune.
            if (e.kind != NoteEntry::Kind::sounding) continue;
            if (e.pitch_hz == 0) ++rests;
            // Rests go into the list as 0, which lets the last pitch show a closing rest; their
            // number is taken off again for the note count.
            pitches.push_back(e.pitch_hz);
        }
        EXPECT_EQ(static_cast<int>(pitches.size()) - rests, c.notes) << c.text;
        EXPECT_EQ(rests, c.rests) << c.text;
        EXPECT_EQ(pitches.front(), c.firstHz) << c.text;
        EXPECT_EQ(pitches.back(), c.lastHz) << c.text;
    }
}

// Drops the tone lengths so that a sweep can be compared as a plain list of pitches.
std::vector<int> frequencies(const std::vector<EffectTone>& tones) {
    std::vector<int> hz;
    for (const EffectTone& t : tones) hz.push_back(t.hz);
    return hz;
}

TEST(TuneEffects, FrequencyLists) {
    std::vector<int> riseFall;
    for (int hz = 800; hz <= 2000; hz += 100) riseFall.push_back(hz);
    // Starts at 2000 again, so the top pitch sounds twice at the turn: 13 tones up and 20 down
    // make 33.
    for (int hz = 2000; hz >= 100; hz -= 100) riseFall.push_back(hz);
    EXPECT_EQ(riseFall.size(), 33u);
    EXPECT_EQ(frequencies(riseFallSweepTones()), riseFall);

    std::vector<int> falling;
    for (int hz = 10000; hz >= 500; hz -= 500) falling.push_back(hz);
    EXPECT_EQ(falling.size(), 20u);
    EXPECT_EQ(frequencies(fallingSweepTones()), falling);

    const std::vector<int> warble{625, 627, 604, 577, 571, 592, 620, 630, 612, 584, 570, 584, 613, 630, 620,
                                  591, 571, 577, 604, 627, 625, 600, 575, 573, 596, 623, 629, 608, 580, 570};
    EXPECT_EQ(frequencies(sineWarbleTones()), warble);

    // The pitch lists above say nothing about length, so the shared tone length of these three
    // effects is checked here.
    for (const auto& tones : {riseFallSweepTones(), fallingSweepTones(), sineWarbleTones()})
        for (const EffectTone& t : tones) EXPECT_EQ(t.ticks, 0.2f);
}

TEST(TuneEffects, RandomChirpsAreFortyShortTonesFromTheSeededGenerator) {
    // Two states share a seed and the third has its neighbour, which shows both that a run can be
    // repeated and that the seed matters.
    SoundState a, b, c;
    seedRandom(a, 45296);
    seedRandom(b, 45296);
    seedRandom(c, 45297);
    // This call moves the generator in a forward. The second call on it further down depends on
    // that to give different tones.
    const auto tones = randomChirpsTones(a.random);
    ASSERT_EQ(tones.size(), 40u);
    EXPECT_EQ(tones, randomChirpsTones(b.random));
    EXPECT_NE(tones, randomChirpsTones(c.random));
    // Fresh values on every run of the effect.
    EXPECT_NE(tones, randomChirpsTones(a.random));
    // The range 450 to 1849 holds 1400 pitches and 1150 is the start of its upper half. More than
    // five of the forty tones on each side rules out a generator stuck at one end.
    int low = 0, high = 0;
    for (const EffectTone& t : tones) {
        EXPECT_GE(t.hz, 450);
        EXPECT_LE(t.hz, 1849);
        EXPECT_EQ(t.ticks, 0.1f);
        (t.hz < 1150 ? low : high) += 1;
    }
    EXPECT_GT(low, 5);
    EXPECT_GT(high, 5);
}

// An effect's tones follow each other without a gap: each is queued while the one before
// is in its last step.
TEST(TuneEffects, PlayedToneByToneBackToBack) {
    struct Case {
        Effect effect;
        std::vector<EffectTone> tones;
        // Steps per tone: 0.2 ticks are 4.4 units, rounded to 4, and so 6 steps; 0.1 ticks are 2.2
        // units, rounded to 2, and so 3 steps.
        std::uint64_t steps;
    };
    SoundState seeded;
    seedRandom(seeded, 100);
    // The expected chirps are drawn from a copy, which leaves the generator in the seeded state
    // where it was. Drawing from the state itself would make the played chirps differ from the
    // expected ones.
    std::mt19937 copy = seeded.random;
    const Case cases[] = {
        {Effect::riseFallSweep, riseFallSweepTones(), 6},
        {Effect::fallingSweep, fallingSweepTones(), 6},
        {Effect::sineWarble, sineWarbleTones(), 6},
        {Effect::randomChirps, randomChirpsTones(copy), 3},
    };
    for (const Case& c : cases) {
        TuneConsole t;
        // Each case gets its own copy of the seeded state, so an effect played earlier cannot
        // shift the chirps.
        SoundState state = seeded;
        const char letter = c.effect == Effect::riseFallSweep  ? 'O'
                            : c.effect == Effect::fallingSweep ? 'Q'
                            : c.effect == Effect::sineWarble   ? 'W'
                                                               : 'Y';
        playTableEntry(state, t.player, letter);
        t.playOut();
        std::vector<Sounded> expected;
        std::uint64_t start = 0;
        for (const EffectTone& tone : c.tones) {
            expected.push_back({start, c.steps, tone.hz});
            // Each tone is expected to start exactly where the one before ends, so a single step
            // of silence or overlap fails the comparison.
            start += c.steps;
        }
        EXPECT_EQ(t.sounded(), expected) << letter;
    }
}

// What a run of table entries sounds like on a fresh player, each played `times` times.
std::vector<Sounded> soundOfEntries(const std::string& letters, int times, long seed) {
    TuneConsole t;
    SoundState state;
    seedRandom(state, seed);
    for (char letter : letters)
        for (int i = 0; i < times; ++i) playTableEntry(state, t.player, letter);
    t.playOut();
    return t.sounded();
}

TEST(AnswerFeedback, EachCycleGoesThroughItsEntriesInLetterOrderAndStartsAgainAfterThe13th) {
    const struct {
        const char* cycle;
        bool right;
        int answers;
        // How often answerFeedback is called for one answer. Seven wrong answers with two
        // greetings make 14 entries, as many as fourteen right ones with one.
        int greetings;  // a wrong answer is greeted at the verdict and again with the score
        long seed;
        const char* letters;
        int plays;  // of each entry, at each greeting
        // Where both counters stand at the end. The fourteenth entry is the first of the second
        // round, so the counter in use is at 1 and the other has not moved.
        int wrongCounter, rightCounter;
    } cycles[] = {
        // The seventh wrong answer plays M five times, then A.
        {"wrong", false, 7, 2, 0, "ABCDEFGHIJKLMA", 5, 1, 0},
        // The thirteenth right answer plays Z twice, the fourteenth N.
        {"right", true, 14, 1, 3600, "NOPQRSTUVWXYZN", 2, 0, 1},
    };
    for (const auto& c : cycles) {
        SCOPED_TRACE(std::string("the ") + c.cycle + " answers' cycle");
        TuneConsole t;
        SoundState state;
        seedRandom(state, c.seed);
        std::string letters;
        for (int answer = 1; answer <= c.answers; ++answer) {
            for (int greeting = 0; greeting < c.greetings; ++greeting) {
                // Set before every greeting and not once per answer, because answerFeedback clears
                // the flag.
                state.lastAnswerRight = c.right ? 1 : 0;
                answerFeedback(state, t.player);
                EXPECT_EQ(state.lastAnswerRight, 0);
                letters += state.tuneLetter;
                // The thirteenth entry is the last of a cycle, and the counter must already be
                // back at 0 when that call returns.
                if (letters.size() == 13) {
                    EXPECT_EQ(c.right ? state.rightTuneCounter : state.wrongTuneCounter, 0) << "after the 13th entry";
                }
            }
        }
        EXPECT_EQ(letters, c.letters);
        EXPECT_EQ(state.wrongTuneCounter, c.wrongCounter);
        EXPECT_EQ(state.rightTuneCounter, c.rightCounter);
        t.playOut();
        // Replays the collected letters directly, which checks the number of plays as well as the
        // order. The entries A to M include no generated effect, so the seed matters just for the
        // right answers' cycle.
        EXPECT_EQ(t.sounded(), soundOfEntries(letters, c.plays, c.seed));
    }
}

TEST(AnswerFeedback, SoundOffPlaysNothingAndHoldsBothCycles) {
    TuneConsole t;
    SoundState state;
    // One answer of each kind first, so both counters stand at 1 and a reset to 0 while the sound
    // is off would show.
    answerFeedback(state, t.player);  // A
    state.lastAnswerRight = 1;
    answerFeedback(state, t.player);  // N
    t.playOut();
    const std::size_t eventsBefore = t.events.size();

    state.soundOn = 0;
    state.lastAnswerRight = 1;
    answerFeedback(state, t.player);
    // The flag is cleared even with the sound off. Were it left set, the next wrong answer would
    // be taken for a right one.
    EXPECT_EQ(state.lastAnswerRight, 0);
    answerFeedback(state, t.player);
    answerFeedback(state, t.player);
    EXPECT_EQ(t.events.size(), eventsBefore);
    EXPECT_EQ(state.wrongTuneCounter, 1);
    EXPECT_EQ(state.rightTuneCounter, 1);

    // Back on: the cycles go on where they stopped, and the right answer judged while off
    // left no trace, so a wrong answer plays a wrong entry.
    state.soundOn = 1;
    answerFeedback(state, t.player);
    EXPECT_EQ(state.tuneLetter, 'B');
    state.lastAnswerRight = 1;
    answerFeedback(state, t.player);
    EXPECT_EQ(state.tuneLetter, 'O');
}

TEST(SoundSwitch, ThreeBellsThenTheNewStateAtRow19) {
    TuneConsole t;
    SoundState state;
    t.console.text.setColour(15, 7);
    // Puts the cursor away from row 20, so that the position checked after the switch must come
    // from toggleSound.
    t.console.text.locate(5, 5);

    toggleSound(state, t.player, t.console);
    EXPECT_EQ(state.soundOn, 0);
    EXPECT_EQ(t.bellSteps().size(), 3u);
    std::string shown;
    for (int column = 70; column <= 80; ++column) shown += static_cast<char>(t.console.text.charAt(19, column));
    // Eleven columns are compared, trailing blanks included. "Sound on" is one letter shorter than
    // "Sound off", so the blanks have to wipe the last f when the text changes back.
    EXPECT_EQ(shown, "Sound off  ");
    EXPECT_EQ(t.console.text.cellAt(19, 70).attr, t.console.text.cellAt(19, 78).attr);
    // The attribute holds the background in the high four bits and the foreground in the low four:
    // (7 << 4) | 15 is 127, the colours set above. The message takes the current colours.
    EXPECT_EQ(t.console.text.cellAt(19, 70).attr, (7 << 4) | 15);
    EXPECT_EQ(t.console.text.cursorRow(), 20);
    EXPECT_EQ(t.console.text.cursorColumn(), 1);

    toggleSound(state, t.player, t.console);
    EXPECT_EQ(state.soundOn, 1);
    shown.clear();
    for (int column = 70; column <= 80; ++column) shown += static_cast<char>(t.console.text.charAt(19, column));
    EXPECT_EQ(shown, "Sound on   ");

    toggleSound(state, t.player, t.console);
    EXPECT_EQ(state.soundOn, 0);
    // Three bells for each of the three switches, whether the sound goes on or off.
    EXPECT_EQ(t.bellSteps().size(), 9u);
    EXPECT_EQ(t.console.text.charAt(19, 76), 'o');
}

TEST(SoundSwitch, BellsWaitForTheTuneToRunOut) {
    TuneConsole t;
    SoundState state;
    state.soundOn = 0;
    t.player.playTune(tuneTableEntry('D').text);
    // Without a tune still running the bells would have nothing to wait for and the test would
    // prove nothing.
    ASSERT_TRUE(t.player.playerRunning());
    toggleSound(state, t.player, t.console);
    EXPECT_EQ(state.soundOn, 1);
    const auto bells = t.bellSteps();
    ASSERT_EQ(bells.size(), 3u);
    // The first bell comes after the start of the tune's last note, and by the end of the switch
    // the player has stopped.
    EXPECT_GT(bells.front(), t.sounded().back().start_step);
    EXPECT_FALSE(t.player.playerRunning());
}

TEST(FinishTunes, PlayedInTwoGroupsOnlyWithSoundOn) {
    TuneConsole on;
    SoundState state;
    playFinishTunes(state, on.player);
    on.playOut();
    // The reference plays the six tunes in order on one player, so settings pass from tune to tune
    // as they do in playFinishTunes.
    TuneConsole reference;
    for (std::string_view tune : {finishTune1, finishTune2, finishTune3, finishTune4, finishTune5, finishTune6})
        reference.player.playTune(tune);
    reference.playOut();
    EXPECT_EQ(on.sounded(), reference.sounded());
    // Two silent players would compare equal as well, so the sound must also be shown to exist.
    EXPECT_FALSE(on.sounded().empty());

    TuneConsole off;
    state.soundOn = 0;
    playFinishTunes(state, off.player);
    // No speaker event is expected at all, not even one that switches the speaker off.
    EXPECT_TRUE(off.events.empty());
}

}  // namespace
}  // namespace plumwick
