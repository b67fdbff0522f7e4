#include "platform/tone_synth.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/speaker.hpp"

namespace pc {

namespace {

// The square wave is drawn as its plain two levels, and every jump between levels (the
// wave's own edges, a tone starting or stopping, the bell) gets the difference between a
// band-limited step and a hard one added after it. The band-limited step is minimum-phase,
// so it needs no look-ahead: nothing sounds before the sample where a jump happens, and
// nothing of a stopped tone is left a kernel's length after it.
constexpr int kernel_samples = 32;    // how long a jump's correction lasts
constexpr int tableOversampling = 64; // table points per sample
constexpr double cutoff = 0.90;       // of the half sample rate: partials above are removed

constexpr float toneLevel = 0.3f;
constexpr float bellLevel = 0.2f;
constexpr int bellRequested_hz = 800;
constexpr double bellLength_s = 0.15;

using Complex = std::complex<double>;

// In-place radix-2 transform; `inverse` includes the 1/n scaling.
void fft(std::vector<Complex>& a, bool inverse) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2.0 * std::numbers::pi / static_cast<double>(len) * (inverse ? 1.0 : -1.0);
        const Complex turn(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            Complex w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const Complex u = a[i + k];
                const Complex v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= turn;
            }
        }
    }
    if (inverse)
        for (Complex& x : a) x /= static_cast<double>(n);
}

// The band-limited step minus the hard step, at `tableOversampling` points a sample over
// `kernel_samples` samples (one more point, 0, closes the table).
//
// A windowed sinc is turned minimum-phase through its real cepstrum (the log spectrum's
// transform, folded onto positive times), then summed into a step and normalised to end at 1.
std::vector<float> stepCorrectionTable() {
    constexpr int points = kernel_samples * tableOversampling;
    constexpr int transformSize = points * 8;  // room against the cepstrum wrapping around
    std::vector<Complex> a(transformSize, 0.0);
    for (int i = 0; i < points; ++i) {
        const double t = (i - points / 2) / static_cast<double>(tableOversampling);  // in samples
        const double x = std::numbers::pi * cutoff * t;
        const double sinc = t == 0 ? 1.0 : std::sin(x) / x;
        const double phase = 2.0 * std::numbers::pi * i / (points - 1);
        const double blackman = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
        a[static_cast<std::size_t>(i)] = sinc * blackman;
    }
    fft(a, false);
    for (Complex& x : a) x = std::log(std::max(std::abs(x), 1e-12));
    fft(a, true);
    for (int i = 1; i < transformSize / 2; ++i) a[static_cast<std::size_t>(i)] *= 2.0;
    for (int i = transformSize / 2 + 1; i < transformSize; ++i) a[static_cast<std::size_t>(i)] = 0.0;
    fft(a, false);
    for (Complex& x : a) x = std::exp(x);
    fft(a, true);

    std::vector<double> step(points);
    double sum = 0.0;
    for (int i = 0; i < points; ++i) step[static_cast<std::size_t>(i)] = sum += a[static_cast<std::size_t>(i)].real();
    std::vector<float> table(points + 1, 0.0f);
    for (int i = 0; i < points; ++i)
        table[static_cast<std::size_t>(i)] = static_cast<float>(step[static_cast<std::size_t>(i)] / sum - 1.0);
    return table;
}

// Where the band-limited step is half way up, in samples. A jump is placed that far before
// the sample it is due at, so each tone's start and end are half way at their own sample.
double halfwayPoint_samples(const std::vector<float>& table) {
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i] >= -0.5f) {
            const double before = table[i - 1], after = table[i];
            const double fraction = (-0.5 - before) / (after - before);
            return (static_cast<double>(i - 1) + fraction) / tableOversampling;
        }
    }
    return 0.0;
}

}  // namespace

struct ToneSynth::State {
    struct Oscillator {
        double phase = 0.0;      // cycles into the period: the high half first
        double increment = 0.0;  // cycles a sample; 0 when silent
        float amplitude = 0.0f;
        float level = 0.0f;      // the plain wave's value now: +amplitude, -amplitude or 0
    };

    explicit State(int sampleRate_hz)
        : rate_hz(sampleRate_hz),
          correction(stepCorrectionTable()),
          halfway_samples(std::min(halfwayPoint_samples(correction), 1.0)),
          pending(kernel_samples, 0.0f) {}

    // Adds the correction of a jump of `height` that happened `after_samples` (0-1) before the
    // sample about to be rendered.
    void addJump(float height, double after_samples) {
        for (int k = 0; k < kernel_samples; ++k) {
            const double position = (after_samples + k) * tableOversampling;
            const std::size_t index = static_cast<std::size_t>(position);
            if (index + 1 >= correction.size()) break;
            const float fraction = static_cast<float>(position - static_cast<double>(index));
            const float value = correction[index] + (correction[index + 1] - correction[index]) * fraction;
            pending[(head + static_cast<std::size_t>(k)) % kernel_samples] += height * value;
        }
    }

    // Moves `osc` on from `from` to `to` (fractions of the sample interval ending at the sample
    // about to be rendered), adding a correction for each edge passed on the way.
    void run(Oscillator& osc, double from, double to) {
        if (osc.increment == 0.0) return;
        double at = from;
        while (at < to) {
            const double nextEdge = osc.phase < 0.5 ? 0.5 : 1.0;
            const double edgeAt = at + (nextEdge - osc.phase) / osc.increment;
            if (edgeAt > to) {
                osc.phase += (to - at) * osc.increment;
                return;
            }
            const float newLevel = nextEdge == 0.5 ? -osc.amplitude : osc.amplitude;
            addJump(newLevel - osc.level, 1.0 - edgeAt);
            osc.level = newLevel;
            osc.phase = nextEdge == 1.0 ? 0.0 : 0.5;
            at = edgeAt;
        }
    }

    // Switches `osc` to a fresh wave of `frequency_hz` (0: silence) at `at`, running it on from
    // there to the sample.
    void restart(Oscillator& osc, double frequency_hz, float amplitude, double at) {
        // A tone the sample rate cannot carry has nothing below the cutoff: it is silence.
        const bool audible = frequency_hz > 0.0 && frequency_hz < 0.5 * cutoff * rate_hz;
        const float newLevel = audible ? amplitude : 0.0f;
        if (newLevel != osc.level) addJump(newLevel - osc.level, 1.0 - at);
        osc.level = newLevel;
        osc.amplitude = amplitude;
        osc.phase = 0.0;
        osc.increment = audible ? frequency_hz / rate_hz : 0.0;
        run(osc, at, 1.0);
    }

    float next() {
        double toneFrom = 0.0, bellFrom = 0.0;
        const double changeAt = 1.0 - halfway_samples;
        if (toneChange) {
            const double frequency_hz = *toneChange == 0 ? 0.0 : speakerTone_hz(*toneChange);
            // The same pitch set again goes on unbroken, as the timer keeps counting.
            if (frequency_hz != toneFrequency_hz || tone.increment == 0.0) {
                run(tone, 0.0, changeAt);
                toneFrequency_hz = frequency_hz;
                restart(tone, toneFrequency_hz, toneLevel, changeAt);
                toneFrom = 1.0;
            }
            toneChange.reset();
        }
        if (bellStart) {
            run(bell, 0.0, changeAt);
            restart(bell, speakerTone_hz(bellRequested_hz), bellLevel, changeAt);
            bellLeft_samples = static_cast<long>(bellLength_s * rate_hz);
            bellStart = false;
            bellFrom = 1.0;
        } else if (bellLeft_samples > 0 && --bellLeft_samples == 0) {
            run(bell, 0.0, changeAt);
            restart(bell, 0.0, bellLevel, changeAt);
            bellFrom = 1.0;
        }
        run(tone, toneFrom, 1.0);
        run(bell, bellFrom, 1.0);

        float& slot = pending[head];
        const float sample = tone.level + bell.level + slot;
        slot = 0.0f;
        head = (head + 1) % kernel_samples;
        return sample;
    }

    const int rate_hz;
    const std::vector<float> correction;
    const double halfway_samples;
    std::vector<float> pending;  // corrections still to add, from the next sample on
    std::size_t head = 0;

    Oscillator tone, bell;
    double toneFrequency_hz = 0.0;
    std::optional<int> toneChange;
    bool bellStart = false;
    long bellLeft_samples = 0;
};

ToneSynth::ToneSynth(int sampleRate_hz) : sampleRate_hz_(sampleRate_hz), state_(std::make_unique<State>(sampleRate_hz)) {}

ToneSynth::~ToneSynth() = default;

void ToneSynth::setTone(int requested_hz) { state_->toneChange = std::max(requested_hz, 0); }

void ToneSynth::ringBell() { state_->bellStart = true; }

void ToneSynth::render(float* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = state_->next();
}

}  // namespace pc
