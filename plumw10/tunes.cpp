/*
 * Turns a judged answer into sound. answerFeedback picks a letter from one of two 13-step cycles,
 * and playTableEntry either hands that entry's tune text to the player or has a list of tones
 * generated and played one by one. The cycle counters, the sound switch and the random generator
 * live in SoundState, so they carry over from one answer to the next.
 */
#include "tunes.hpp"

#include <cmath>

namespace plumwick {

namespace {

constexpr float effectTone_ticks = 0.2f;
constexpr float chirp_ticks = 0.1f;
constexpr int wrongTunePlays = 5;
constexpr int rightTunePlays = 2;
constexpr int cycleLength = 13;

void playTones(TunePlayer& player, const std::vector<EffectTone>& tones) {
    for (const EffectTone& tone : tones) player.playTone(tone.hz, tone.ticks);
}

}  // namespace

// A letter below 'A' becomes a huge index in the cast, so at() throws std::out_of_range for it
// just as for one past 'Z'.
const TuneTableEntry& tuneTableEntry(char letter) { return tuneTable.at(static_cast<std::size_t>(letter - 'A')); }

void seedRandom(SoundState& state, long secondsSinceMidnight) {
    state.random.seed(static_cast<std::mt19937::result_type>(secondsSinceMidnight));
}

std::vector<EffectTone> riseFallSweepTones() {
    std::vector<EffectTone> tones;
    for (int hz = 800; hz <= 2000; hz += 100) tones.push_back({hz, effectTone_ticks});
    // 2000 Hz sounds twice, ending the rise and opening the fall, which stops at 100 because the
    // next step, 0, is below 50.
    for (int hz = 2000; hz >= 50; hz -= 100) tones.push_back({hz, effectTone_ticks});
    return tones;
}

std::vector<EffectTone> fallingSweepTones() {
    std::vector<EffectTone> tones;
    for (int hz = 10000; hz >= 500; hz -= 500) tones.push_back({hz, effectTone_ticks});
    return tones;
}

std::vector<EffectTone> sineWarbleTones() {
    std::vector<EffectTone> tones;
    for (int i = 1; i <= 30; ++i) {
        // The angle is in radians, so the pitch jumps about between 570 and 630 Hz: i = 1 gives
        // 625.24, rounded to 625.
        const double hz = std::sin(static_cast<double>(i)) * 30.0 + 600.0;
        tones.push_back({static_cast<int>(std::nearbyint(hz)), effectTone_ticks});
    }
    return tones;
}

std::vector<EffectTone> randomChirpsTones(std::mt19937& random) {
    std::vector<EffectTone> tones;
    for (int i = 0; i < 40; ++i) {
        // A 32-bit draw over 2^32 lies in [0, 1) exactly, whatever the library's distributions do.
        const double r = static_cast<double>(random()) / 4294967296.0;
        // Pitches run from 450 to 1849 Hz; r = 0.5 gives 700 + 450 = 1150.
        tones.push_back({static_cast<int>(std::floor(r * 1400.0) + 450.0), chirp_ticks});
    }
    return tones;
}

void riseFallSweep(TunePlayer& player) { playTones(player, riseFallSweepTones()); }
void fallingSweep(TunePlayer& player) { playTones(player, fallingSweepTones()); }
void sineWarble(TunePlayer& player) { playTones(player, sineWarbleTones()); }
void randomChirps(TunePlayer& player, std::mt19937& random) { playTones(player, randomChirpsTones(random)); }

void playTableEntry(SoundState& state, TunePlayer& player, char letter) {
    const TuneTableEntry& entry = tuneTableEntry(letter);
    switch (entry.effect) {
        case Effect::none: player.playTune(entry.text); break;
        case Effect::riseFallSweep: riseFallSweep(player); break;
        case Effect::fallingSweep: fallingSweep(player); break;
        case Effect::sineWarble: sineWarble(player); break;
        case Effect::randomChirps: randomChirps(player, state.random); break;
    }
}

void answerFeedback(SoundState& state, TunePlayer& player) {
    if (state.soundOn != 0) {
        const bool right = state.lastAnswerRight == 1;
        int& counter = right ? state.rightTuneCounter : state.wrongTuneCounter;
        ++counter;
        // The counter is 1 to 13 here, so '@' + 1 is 'A' and 'M' + 13 is 'Z'; the reset to 0 has
        // to wait until the letter is taken.
        state.tuneLetter = static_cast<char>((right ? 'M' : '@') + counter);
        if (counter == cycleLength) counter = 0;
        const int plays = right ? rightTunePlays : wrongTunePlays;
        for (int i = 0; i < plays; ++i) playTableEntry(state, player, state.tuneLetter);
    }
    // Cleared with sound off too, or a right answer given in silence would still count at the next
    // feedback.
    state.lastAnswerRight = 0;
}

void toggleSound(SoundState& state, TunePlayer& player, pc::Console& console) {
    for (int i = 0; i < 3; ++i) player.ringBell();
    state.soundOn = state.soundOn == 1 ? 0 : 1;
    console.text.locate(19, 70);
    // The two trailing blanks wipe the end of a longer "Sound off" written there before.
    console.text.write(state.soundOn == 0 ? "Sound off" : "Sound on  ");
    console.text.lineBreak();
}

void playFinishTunes(SoundState& state, TunePlayer& player) {
    if (state.soundOn == 1) {
        player.playTune(finishTune1);
        player.playTune(finishTune2);
        player.playTune(finishTune3);
    }
    if (state.soundOn == 1) {
        player.playTune(finishTune4);
        player.playTune(finishTune5);
        player.playTune(finishTune6);
    }
}

}  // namespace plumwick
