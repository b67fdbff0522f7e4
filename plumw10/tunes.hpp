#pragma once
// The quiz's sounds: the table of answer tunes and effects, the closing tunes of the final
// page, the answer feedback that walks through the table, and the sound switch.
#include <array>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "platform/console.hpp"
#include "tune_player.hpp"

namespace plumwick {

// An entry of the tune table is a tune text or one of the generated effects.
enum class Effect { none, riseFallSweep, fallingSweep, sineWarble, randomChirps };

struct TuneTableEntry {
    char letter;
    std::string_view text;  // the tune text, passed to the player unchanged; empty for an effect
    Effect effect = Effect::none;
};

// Entries "A" to "M" greet wrong answers, "N" to "Z" right ones, each cycle in letter order.
inline constexpr std::array<TuneTableEntry, 26> tuneTable{{
    {'A', "T120L16MLO3BF#"},
    {'B', "T255L64MLO4BAGFEDC<BAGFEDEC<BAGFEDC<BAGFEDC<BAGFEDC"},
    {'C', "T255L64MLO1BAGFEDC<BAGFEDCP16>CDEFGAB>CDEFGABP32"},
    {'D', "T255L64MLO2BCADGEFEGDACBCADGEFEGDACB"},
    {'E', "T255L64MLO3BCADGEFEGDACBCADGEFEGDACB"},
    {'F', "T255L64MLO4BCADGEFEGDACBCADGEFEGDACB"},
    {'G', "T255L64MLO5BCADGEFEGDACBCADGEFEGDACB"},
    {'H', "T150L64MSO4BGEC<AFL16D"},
    {'I', "T150L64MSO4BFC<GD<AL16E"},
    {'J', "T150L64MSO4BE<AD<GC<L32F"},
    {'K', "T255L64MLO1CDEFGAB>CDEFGABP16<BAGFEDC<BAGFEDCP32"},
    {'L', "T255L64MLO2CDEFGAB>CDEFGABP16<BAGFEDC<BAGFEDCP32"},
    {'M', "T255L64MLO3CDEFGAB>CDEFGABP16<BAGFEDC<BAGFEDCP32"},
    {'N', "T200L64MLO4C#DD#EFF#GG#AA#B>CC#DD#EFP8.<C#DD#EFF#GG#AA#B>CC#DD#EFFED#DC#C<BA#AG#GGF#FED#DC#"},
    {'O', "", Effect::riseFallSweep},
    {'P', "O4T255L64MLB-BB-BAGAG.>EGG>EGG"},
    {'Q', "", Effect::fallingSweep},
    {'R', "T150L64MSO3DFA>CEGL16B"},
    {'S', "T255L64MsO4C#DD#EFF#GG#AA#B>CC#DD#EF"},
    {'T', "T120L16O4C#.P16T255L64mlC#DD#EFF#GG#AA#BO5CC#DD#EF"},
    {'U', "T255L32mlO3CD<CD>>CD<<CD>>CD<<CD>CD"},
    {'V', "T240L64MLO4EGEGEGEGEGEGEGEGEGEGEGEGEGEGEG"},
    {'W', "", Effect::sineWarble},
    {'X', "T240L64MLO4EGEGEGCFCFCFGEGEGE"},
    {'Y', "", Effect::randomChirps},
    {'Z', "T255L64O4CDEFGABO3CDEFGABO2CDEFGAB"},
}};

// The closing tunes of the final page: 1-3, then 4-6.
inline constexpr std::string_view finishTune1 = "T255L32O4mlDGD<G>DGDDGDGBAGF#EE";
inline constexpr std::string_view finishTune2 = "T120L64MSO2E.A.>D.G.>C.F.B.";
inline constexpr std::string_view finishTune3 = "T150L64MSO0F>CG>DA>EB.";
inline constexpr std::string_view finishTune4 = "T255L64MLO2BAGFEDC<BAGFEDCP16>CDEFGAB>CDEFGABP32";
inline constexpr std::string_view finishTune5 = "T255L64MLO3BAGFEDC<BAGFEDCP16>CDEFGAB>CDEFGABP32";
inline constexpr std::string_view finishTune6 = "T255L64MLO4BAGFEDC<BAGFEDCP16>CDEFGAB>CDEFGABP32";

// The table entry of `letter` ("A" to "Z").
const TuneTableEntry& tuneTableEntry(char letter);

// The quiz's sound switch and its place in the two cycles of answer sounds.
struct SoundState {
    int soundOn = 1;           // 1 on, 0 off
    int lastAnswerRight = 0;   // 1 after a right answer until answerFeedback has run
    int wrongTuneCounter = 0;  // 0-12 between answers: how far the wrong-answer cycle got
    int rightTuneCounter = 0;  // the same for the right-answer cycle
    char tuneLetter = 0;       // the table entry chosen last
    std::mt19937 random;       // drives randomChirps
};

// Seeds the generator behind randomChirps from the time of day; called once at start-up.
void seedRandom(SoundState& state, long secondsSinceMidnight);

// One tone of a generated effect.
struct EffectTone {
    int hz;
    float ticks;

    bool operator==(const EffectTone&) const = default;
};

// The tones of each effect, in playing order.
std::vector<EffectTone> riseFallSweepTones();
std::vector<EffectTone> fallingSweepTones();
std::vector<EffectTone> sineWarbleTones();
// Draws 40 fresh values from `random`.
std::vector<EffectTone> randomChirpsTones(std::mt19937& random);

// The effects, played tone by tone through the player; each returns as its last tone
// sounds.
void riseFallSweep(TunePlayer& player);
void fallingSweep(TunePlayer& player);
void sineWarble(TunePlayer& player);
void randomChirps(TunePlayer& player, std::mt19937& random);

// Plays the table entry of `letter` once: a tune through the player, an effect tone by tone.
void playTableEntry(SoundState& state, TunePlayer& player, char letter);

// Greets a judged answer, as `lastAnswerRight` says, with the next entry of its cycle: a
// wrong-answer tune five times, a right-answer entry twice. With sound off it plays nothing
// and the cycles stay where they are. Clears `lastAnswerRight`.
void answerFeedback(SoundState& state, TunePlayer& player);

// The "beep" command: three bells whatever the switch says (each after the sound before it
// has run out), the switch flipped, and "Sound off" or "Sound on  " at row 19, column 70 in
// the colours left by the last write, followed by a line break.
void toggleSound(SoundState& state, TunePlayer& player, pc::Console& console);

// The closing tunes of the final page: 1-3 when sound is on, then 4-6 when sound is on.
void playFinishTunes(SoundState& state, TunePlayer& player);

}  // namespace plumwick
