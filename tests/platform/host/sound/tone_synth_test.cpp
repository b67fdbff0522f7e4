// The speaker's sound as samples: the timer's pitch, no aliasing, silence where nothing
// sounds, tones starting and ending at their own sample, the bell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/speaker.hpp"
#include "sound/tone_synth.hpp"

namespace pc {
namespace {

std::vector<float> render(ToneSynth& synth, std::size_t count) {
    std::vector<float> out(count);
    synth.render(out.data(), out.size());
    return out;
}

// A steady tone's frequency from its rising zero crossings, placed between samples.
double measuredFrequency_hz(const std::vector<float>& x, std::size_t from, int rate_hz) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t n = from + 1; n < x.size(); ++n) {
        if (x[n - 1] < 0.0f && x[n] >= 0.0f) {
            const double at = static_cast<double>(n - 1) + x[n - 1] / (x[n - 1] - x[n]);
            if (first < 0.0) first = at;
            last = at;
            ++crossings;
        }
    }
    return (crossings - 1) / (last - first) * rate_hz;
}

// How much of x[from, to) a least-squares sum of sinusoids at `frequencies` leaves
// unexplained, in dB of the whole: for a band-limited square wave every odd harmonic below
// half the sample rate is allowed, and anything else is aliasing.
double unexplained_db(const std::vector<float>& x, std::size_t from, std::size_t to, int rate_hz,
                      const std::vector<double>& frequencies) {
    const std::size_t m = 1 + 2 * frequencies.size();
    std::vector<std::vector<double>> normal(m, std::vector<double>(m + 1, 0.0));
    std::vector<double> basis(m);
    auto fillBasis = [&](std::size_t n) {
        basis[0] = 1.0;
        for (std::size_t i = 0; i < frequencies.size(); ++i) {
            const double w = 2.0 * std::numbers::pi * frequencies[i] * static_cast<double>(n) / rate_hz;
            basis[1 + 2 * i] = std::cos(w);
            basis[2 + 2 * i] = std::sin(w);
        }
    };
    double total = 0.0;
    for (std::size_t n = from; n < to; ++n) {
        fillBasis(n);
        for (std::size_t r = 0; r < m; ++r) {
            for (std::size_t c = 0; c < m; ++c) normal[r][c] += basis[r] * basis[c];
            normal[r][m] += basis[r] * x[n];
        }
        total += static_cast<double>(x[n]) * x[n];
    }
    for (std::size_t p = 0; p < m; ++p)
        for (std::size_t r = p + 1; r < m; ++r) {
            const double f = normal[r][p] / normal[p][p];
            for (std::size_t c = p; c <= m; ++c) normal[r][c] -= f * normal[p][c];
        }
    std::vector<double> weight(m);
    for (std::size_t p = m; p-- > 0;) {
        double s = normal[p][m];
        for (std::size_t c = p + 1; c < m; ++c) s -= normal[p][c] * weight[c];
        weight[p] = s / normal[p][p];
    }
    double left = 0.0;
    for (std::size_t n = from; n < to; ++n) {
        fillBasis(n);
        double fit = 0.0;
        for (std::size_t i = 0; i < m; ++i) fit += weight[i] * basis[i];
        left += (x[n] - fit) * (x[n] - fit);
    }
    return 10.0 * std::log10(left / total);
}

TEST(ToneSynth, SoundsTheTimersFrequency) {
    struct Case {
        int rate_hz, requested_hz;
    };
    const Case cases[] = {{48000, 15000}, {44100, 15000}, {48000, 10000}, {48000, 440}, {44100, 37}};
    for (const Case& c : cases) {
        ToneSynth synth(c.rate_hz);
        synth.setTone(c.requested_hz);
        const std::vector<float> x = render(synth, static_cast<std::size_t>(c.rate_hz));
        const double timer_hz = speakerTone_hz(c.requested_hz);
        const double measured_hz = measuredFrequency_hz(x, 100, c.rate_hz);
        EXPECT_NEAR(measured_hz / timer_hz, 1.0, 0.0005) << c.requested_hz << " Hz at " << c.rate_hz;
    }
    // 15000 Hz is a divisor of 79: the timer's tone is 15103.5 Hz, well apart from the request.
    EXPECT_GT(speakerTone_hz(15000) / 15000.0, 1.005);
}

TEST(ToneSynth, NoAliasingUpToTheHighestEffectTone) {
    struct Case {
        int rate_hz, requested_hz;
    };
    const Case cases[] = {
        {48000, 10000}, {44100, 10000}, {48000, 7000}, {44100, 7000},
        {48000, 5000},  {44100, 5000},  {48000, 2000}, {44100, 1000},
    };
    for (const Case& c : cases) {
        ToneSynth synth(c.rate_hz);
        synth.setTone(c.requested_hz);
        const std::vector<float> x = render(synth, static_cast<std::size_t>(c.rate_hz / 4));
        const double f0 = speakerTone_hz(c.requested_hz);
        std::vector<double> harmonics;
        for (int k = 1; k * f0 < c.rate_hz / 2.0; k += 2) harmonics.push_back(k * f0);
        EXPECT_LT(unexplained_db(x, 100, x.size(), c.rate_hz, harmonics), -60.0)
            << c.requested_hz << " Hz at " << c.rate_hz;
    }
}

TEST(ToneSynth, ModerateLevel) {
    ToneSynth synth(48000);
    synth.setTone(440);
    const std::vector<float> x = render(synth, 48000);
    double power = 0.0;
    float peak = 0.0f;
    for (float v : x) {
        power += static_cast<double>(v) * v;
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_NEAR(std::sqrt(power / static_cast<double>(x.size())), 0.3, 0.02);
    EXPECT_LT(peak, 0.5f);
}

TEST(ToneSynth, SilenceIsExactlyZero) {
    ToneSynth synth(48000);
    for (float v : render(synth, 1000)) ASSERT_EQ(v, 0.0f) << "before any tone";
    synth.setTone(0);
    for (float v : render(synth, 1000)) ASSERT_EQ(v, 0.0f) << "a rest";
    // A tone above what the sample rate carries has nothing left of it.
    synth.setTone(32767);
    for (float v : render(synth, 1000)) ASSERT_EQ(v, 0.0f) << "32767 Hz";

    synth.setTone(1000);
    render(synth, 1001);
    synth.setTone(0);
    const std::vector<float> tail = render(synth, 2000);
    EXPECT_NE(tail[0], 0.0f);  // the edge's own settling
    for (std::size_t n = 32; n < tail.size(); ++n) ASSERT_EQ(tail[n], 0.0f) << n << " samples after the stop";
}

// The tone begins at the sample where it is set: nothing before, its edge from there on.
TEST(ToneSynth, ToneStartsAtTheSampleItIsSet) {
    for (int rate_hz : {44100, 48000}) {
        ToneSynth synth(rate_hz);
        render(synth, 777);
        synth.setTone(440);
        std::vector<float> x = render(synth, 100);
        EXPECT_NE(x[0], 0.0f) << rate_hz;
        EXPECT_GT(x[3], 0.9f * 0.3f) << "full within three samples at " << rate_hz;
        // The previous sample stays silent even when rendered in the same call.
        ToneSynth split(rate_hz);
        std::vector<float> y(10);
        split.render(y.data(), 5);
        split.setTone(440);
        split.render(y.data() + 5, 5);
        EXPECT_EQ(y[4], 0.0f);
        EXPECT_EQ(y[5], x[0]);
    }
}

// A tone a step clock starts and ends lasts its steps in samples, within one sample.
TEST(ToneSynth, ToneLastsItsStepsToTheSample) {
    struct Case {
        int rate_hz;
        std::uint64_t fromStep, steps;
    };
    const Case cases[] = {{48000, 10, 6}, {48000, 3, 3}, {44100, 7, 75}, {44100, 100, 300}};
    for (const Case& c : cases) {
        auto sampleOf = [&](std::uint64_t step) {
            return static_cast<std::size_t>(std::llround(static_cast<double>(step) * c.rate_hz / stepClock_hz));
        };
        const std::size_t start = sampleOf(c.fromStep), end = sampleOf(c.fromStep + c.steps);
        ToneSynth synth(c.rate_hz);
        std::vector<float> x(end + 200);
        synth.render(x.data(), start);
        synth.setTone(600);
        synth.render(x.data() + start, end - start);
        synth.setTone(0);
        synth.render(x.data() + end, x.size() - end);
        // Where the sound first and last stands above half the tone's level.
        std::size_t first = x.size(), last = 0;
        for (std::size_t n = 0; n < x.size(); ++n)
            if (std::fabs(x[n]) > 0.15f) first = std::min(first, n), last = n;
        const double length_samples = static_cast<double>(c.steps) * c.rate_hz / stepClock_hz;
        EXPECT_NEAR(static_cast<double>(last - first + 1), length_samples, 1.0) << c.steps << " steps at " << c.rate_hz;
        EXPECT_LE(first - start, 2u) << "the edge reaches half way within two samples";
    }
}

TEST(ToneSynth, SamePitchGoesOnUnbroken) {
    ToneSynth once(48000), again(48000);
    once.setTone(440);
    again.setTone(440);
    const std::vector<float> a1 = render(once, 333), a2 = render(once, 500);
    const std::vector<float> b1 = render(again, 333);
    again.setTone(440);
    const std::vector<float> b2 = render(again, 500);
    EXPECT_EQ(a1, b1);
    EXPECT_EQ(a2, b2);
    // Another pitch starts a fresh wave at its own sample.
    again.setTone(441);
    EXPECT_NE(render(again, 50), render(once, 50));
}

TEST(ToneSynth, BellIsAShortBeepMixedOverTheTone) {
    const int rate_hz = 48000;
    ToneSynth bell(rate_hz);
    render(bell, 10);
    bell.ringBell();
    const std::vector<float> beep = render(bell, rate_hz / 2);
    std::size_t last = 0;
    for (std::size_t n = 0; n < beep.size(); ++n)
        if (beep[n] != 0.0f) last = n;
    EXPECT_NEAR(static_cast<double>(last), 0.15 * rate_hz, 0.002 * rate_hz) << "about 0.15 s";
    const std::vector<float> ringing(beep.begin(), beep.begin() + static_cast<std::ptrdiff_t>(0.1 * rate_hz));
    EXPECT_NEAR(measuredFrequency_hz(ringing, 10, rate_hz), 800.0, 8.0);

    // Mixed: the bell over a tone is the sum of the two.
    ToneSynth tone(rate_hz), both(rate_hz);
    tone.setTone(1000);
    both.setTone(1000);
    render(tone, 10);
    render(both, 10);
    both.ringBell();
    const std::vector<float> t = render(tone, beep.size()), b = render(both, beep.size());
    for (std::size_t n = 0; n < beep.size(); ++n) ASSERT_NEAR(b[n], t[n] + beep[n], 1e-5f) << n;
}

}  // namespace
}  // namespace pc
