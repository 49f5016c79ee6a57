#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/Analysis.h"
#include "engine/audio/Noise.h"
#include "engine/audio/Synth.h"
#include "tests/engine/audio/SignalProbe.h"

using namespace engine::synth;

namespace {
// Power in the spectrum bins that are not near a harmonic of `hz`: energy there is aliasing.
double InharmonicShare(const std::vector<float>& spectrum, float hz, int rate, int frame) {
    double off = 0, total = 0;
    const double binHz = double(rate) / frame;
    for (size_t k = 1; k < spectrum.size(); ++k) {
        const double f = double(k) * binHz;
        const double harmonic = std::round(f / hz) * hz;
        total += spectrum[k];
        if (std::fabs(f - harmonic) > 4 * binHz) off += spectrum[k];
    }
    return off / total;
}
}  // namespace

struct PitchCase {
    Wave wave;
    float hz;
};

class OscillatorPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(OscillatorPitch, RunsAtTheRequestedFrequencyWithinUnitRange) {
    const auto [wave, hz] = GetParam();
    const Buffer b = Tone(wave, hz, 1.f);
    EXPECT_NEAR(ZeroCrossingHz(b, kSampleRate), hz, hz * 0.002f + 0.5f);
    // Band-limited edges overshoot a little (the ringing of a cut-off spectrum), never much.
    EXPECT_LE(Peak(b), 1.15f);
    EXPECT_GE(Peak(b), 0.9f);
    EXPECT_NEAR(Mean(b), 0.f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Waves, OscillatorPitch,
                         ::testing::Values(PitchCase{Wave::Sine, 110.f}, PitchCase{Wave::Sine, 440.f},
                                           PitchCase{Wave::Sine, 5000.f}, PitchCase{Wave::Triangle, 523.25f},
                                           PitchCase{Wave::Square, 261.6f}, PitchCase{Wave::Square, 2000.f},
                                           PitchCase{Wave::Saw, 330.f}, PitchCase{Wave::Saw, 1760.f}));

TEST(Oscillator, FastSineMatchesTheLibrarySineInEveryQuadrantAndWrap) {
    // FM hands it phases well outside one cycle, negative ones included.
    double worst = 0;
    for (double x = -3.0; x <= 3.0; x += 0.000731)
        worst = std::max(worst, std::fabs(SineOfCycles(x) - std::sin(2 * std::numbers::pi * x)));
    EXPECT_LT(worst, 1e-6);
}

TEST(Oscillator, EveryWaveStartsAtZeroSoNotesDoNotClick) {
    for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Saw}) {
        Oscillator osc(w);
        EXPECT_NEAR(osc.Next(440.f, kSampleRate), 0.f, 1e-6f) << int(w);
    }
}

TEST(Oscillator, GlideArrivesAtItsTargetAndHolds) {
    const Buffer b = Tone(Wave::Sine, Ramp(200.f, 800.f, 0.25f), 1.f);
    const std::span<const float> all(b);
    // The first 50 ms stay near the start, the last half second sits on the target.
    EXPECT_LT(ZeroCrossingHz(all.first(SampleCount(0.05f)), kSampleRate), 260.f);
    EXPECT_NEAR(ZeroCrossingHz(all.last(SampleCount(0.5f)), kSampleRate), 800.f, 3.f);
    // Exponential: halfway through the glide it is halfway in pitch (400 Hz), not in Hz (500).
    const auto mid = all.subspan(SampleCount(0.115f), SampleCount(0.02f));
    EXPECT_NEAR(ZeroCrossingHz(mid, kSampleRate), 400.f, 25.f);
}

TEST(Oscillator, BandLimitedSquareAndSawKeepAliasingFarDown) {
    // At 3.1 kHz a naive square folds harmonics back all over the spectrum at about -25 dB;
    // the band-limited edges must keep that below 1 % of the power (-20 dB is audible, -30 not).
    constexpr int kFrame = 8192;
    for (Wave w : {Wave::Square, Wave::Saw}) {
        const Buffer b = Tone(w, 3100.f, 0.5f);
        EXPECT_LT(InharmonicShare(AverageSpectrum(b, kFrame), 3100.f, kSampleRate, kFrame), 0.01) << int(w);
    }
}

TEST(Fm, ZeroIndexIsAPureSineAndAnIndexAddsSidebands) {
    constexpr int kFrame = 4096;
    const double binHz = double(kSampleRate) / kFrame;
    auto powerNear = [&](const std::vector<float>& spectrum, double hz) {
        double p = 0;
        for (int d = -3; d <= 3; ++d) p += spectrum[size_t(std::lround(hz / binHz)) + size_t(d)];
        return p;
    };
    const auto pure = AverageSpectrum(Fm(1000.f, 1.4f, 0.f, 0.5f), kFrame);
    const auto rich = AverageSpectrum(Fm(1000.f, 1.4f, 2.f, 0.5f), kFrame);
    // Sidebands sit at carrier +- modulator: 2400 Hz and 400 Hz here.
    EXPECT_LT(powerNear(pure, 2400) / powerNear(pure, 1000), 1e-4);
    EXPECT_GT(powerNear(rich, 2400) / powerNear(rich, 1000), 0.1);
    EXPECT_GT(powerNear(rich, 400) / powerNear(rich, 1000), 0.1);
}

TEST(Fm, HighNoteWithABigIndexDoesNotFoldSidebandsBack) {
    // Uncapped, 5 kHz with a 20 kHz modulator and index 3 puts strong sidebands at 25 and
    // 45 kHz, which fold to 19.1 and 0.9 kHz, off the 5 kHz series the note should keep.
    constexpr int kFrame = 8192;
    const Buffer b = Fm(5000.f, 4.f, 3.f, 0.5f);
    EXPECT_LT(InharmonicShare(AverageSpectrum(b, kFrame), 5000.f, kSampleRate, kFrame), 0.01);
}

TEST(Noise, SameSeedSameSamplesOtherSeedOtherSamples) {
    for (NoiseColor c : {NoiseColor::White, NoiseColor::Pink}) {
        const Buffer a = NoiseBurst(c, 0.1f, 42);
        EXPECT_EQ(a, NoiseBurst(c, 0.1f, 42));
        EXPECT_NE(a, NoiseBurst(c, 0.1f, 43));
    }
}

TEST(Noise, WhiteIsFlatAndPinkLeansToTheLows) {
    auto lowOverHigh = [](const Buffer& b) {
        const auto bands = BandProfile(b, kSampleRate, 2, 200.f, 12800.f);  // 200-1600, 1600-12800
        return bands[0] / bands[1];
    };
    const Buffer white = NoiseBurst(NoiseColor::White, 2.f, 1);
    const Buffer pink = NoiseBurst(NoiseColor::Pink, 2.f, 1);
    // Flat power per Hz puts 1/8 of what the upper band holds into the lower; pink, with
    // equal power per octave, about as much.
    EXPECT_NEAR(lowOverHigh(white), 1.f / 8.f, 0.03f);
    EXPECT_NEAR(lowOverHigh(pink), 1.f, 0.3f);
    EXPECT_NEAR(Mean(white), 0.f, 0.01f);
    EXPECT_LE(Peak(white), 1.f);
    EXPECT_LE(Peak(pink), 1.f);
}
