#include "tone_synth.hpp"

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
// so it needs no look-ahead: a tone set before a sample begins to sound at that very sample
// (its edge rises over about two samples, as any edge without aliasing must), nothing of it
// sounds earlier, and nothing of a stopped tone is left a kernel's length after it.
constexpr int kernel_samples = 32;     // how long a jump's correction lasts
constexpr int tableOversampling = 64;  // table points per sample
constexpr double cutoff = 0.90;        // of the half sample rate: partials above are removed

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
    constexpr int middlePoint = points / 2;
    for (int i = 0; i < points; ++i) {
        const double t = (i - middlePoint) / static_cast<double>(tableOversampling);  // in samples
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

}  // namespace

struct ToneSynth::State {
    struct Oscillator {
        double phase = 0.0;      // cycles into the period: the high half first
        double increment = 0.0;  // cycles a sample; 0 when silent
        float amplitude = 0.0f;
        float level = 0.0f;  // the plain wave's value now: +amplitude, -amplitude or 0
    };

    explicit State(int sampleRate_hz)
        : rate_hz(sampleRate_hz), correction(stepCorrectionTable()), pending(kernel_samples, 0.0f) {}

    // Adds the correction of a jump of `height` that happened `before_samples` (0-1) before
    // the sample about to be rendered.
    void addJump(float height, double before_samples) {
        for (int k = 0; k < kernel_samples; ++k) {
            const double position = (before_samples + k) * tableOversampling;
            const std::size_t index = static_cast<std::size_t>(position);
            if (index + 1 >= correction.size()) break;
            const float fraction = static_cast<float>(position - static_cast<double>(index));
            const float value = correction[index] + (correction[index + 1] - correction[index]) * fraction;
            pending[(head + static_cast<std::size_t>(k)) % kernel_samples] += height * value;
        }
    }

    // Moves `osc` on over the interval that ends at the sample about to be rendered, adding a
    // correction for each edge of the wave on the way.
    void advance(Oscillator& osc) {
        if (osc.increment == 0.0) return;
        double at = 0.0;  // fraction of the interval
        for (;;) {
            const double nextEdge = osc.phase < 0.5 ? 0.5 : 1.0;
            const double edgeAt = at + (nextEdge - osc.phase) / osc.increment;
            if (edgeAt > 1.0) {
                osc.phase += (1.0 - at) * osc.increment;
                return;
            }
            const float newLevel = nextEdge == 0.5 ? -osc.amplitude : osc.amplitude;
            addJump(newLevel - osc.level, 1.0 - edgeAt);
            osc.level = newLevel;
            osc.phase = nextEdge == 1.0 ? 0.0 : 0.5;
            at = edgeAt;
        }
    }

    // Starts `osc` on a fresh wave of `frequency_hz` (0: silence) right after the last sample
    // rendered, so that the change shows from the very next sample on.
    void restart(Oscillator& osc, double frequency_hz, float amplitude) {
        // A tone the sample rate cannot carry has nothing below the cutoff: it is silence.
        const bool audible = frequency_hz > 0.0 && frequency_hz < 0.5 * cutoff * rate_hz;
        const float newLevel = audible ? amplitude : 0.0f;
        if (newLevel != osc.level) addJump(newLevel - osc.level, 1.0);
        osc.level = newLevel;
        osc.amplitude = amplitude;
        osc.phase = 0.0;
        osc.increment = audible ? frequency_hz / rate_hz : 0.0;
    }

    float next() {
        if (toneChange) {
            const double frequency_hz = *toneChange == 0 ? 0.0 : speakerTone_hz(*toneChange);
            // The same pitch set again goes on unbroken, as the timer keeps counting.
            if (frequency_hz != toneFrequency_hz || tone.increment == 0.0) {
                toneFrequency_hz = frequency_hz;
                restart(tone, frequency_hz, toneLevel);
            }
            toneChange.reset();
        }
        if (bellStart) {
            restart(bell, speakerTone_hz(bellRequested_hz), bellLevel);
            bellLeft_samples = static_cast<long>(bellLength_s * rate_hz);
            bellStart = false;
        } else if (bellLeft_samples > 0 && --bellLeft_samples == 0) {
            restart(bell, 0.0, bellLevel);
        }
        advance(tone);
        advance(bell);

        float& slot = pending[head];
        const float sample = tone.level + bell.level + slot;
        slot = 0.0f;
        head = (head + 1) % kernel_samples;
        return sample;
    }

    const int rate_hz;
    const std::vector<float> correction;
    std::vector<float> pending;  // corrections still to add, from the sample about to be rendered on
    std::size_t head = 0;

    Oscillator tone, bell;
    double toneFrequency_hz = 0.0;
    std::optional<int> toneChange;  // set since the last sample rendered
    bool bellStart = false;
    long bellLeft_samples = 0;
};

ToneSynth::ToneSynth(int sampleRate_hz)
    : sampleRate_hz_(sampleRate_hz), state_(std::make_unique<State>(sampleRate_hz)) {}

ToneSynth::~ToneSynth() = default;

void ToneSynth::setTone(int requested_hz) { state_->toneChange = std::max(requested_hz, 0); }

void ToneSynth::ringBell() { state_->bellStart = true; }

void ToneSynth::render(float* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = state_->next();
}

}  // namespace pc
