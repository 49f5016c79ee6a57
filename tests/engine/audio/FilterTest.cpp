/*
 * Measures what the filters do to test signals by comparing the level before and after. Response
 * sends one steady sine through a filter and returns the gain in decibels; the table of cases
 * gives the limits for each filter type and frequency. Two further tests cover a cutoff that moves
 * while the sound plays and cutoffs outside the usable range. The filters work in place, so a test
 * that needs the input for comparison filters a copy.
 */
#include <gtest/gtest.h>

#include "engine/audio/Synth.h"
#include "tests/engine/audio/SignalProbe.h"

using namespace engine::synth;

namespace {
float Response(FilterType type, float cutoff, float probeHz, bool onePole = false) {
    const Buffer in = Tone(Wave::Sine, probeHz, 0.5f);
    Buffer out = in;
    if (onePole)
        OnePoleFilter(out, type, cutoff);
    else
        Filter(out, type, cutoff);
    // Skip the settling at the start.
    const size_t skip = size_t(SampleCount(0.1f));
    // Both signals lose the same first 0.1 s, so the gain compares the same 0.4 s of tone.
    return GainDb(std::span<const float>(in).subspan(skip), std::span<const float>(out).subspan(skip));
}
}  // namespace

// One measurement and the range its gain must fall in. A minDb of -99 in the table means that only
// the upper limit matters: the tone must be at least that far down.
struct ResponseCase {
    FilterType type;
    bool onePole;
    float cutoff;
    float probe;
    float minDb;
    float maxDb;
};

class FilterResponse : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(FilterResponse, PassesAndStopsWhereItShould) {
    const auto c = GetParam();
    // The limits follow from the slopes: 8000 Hz is three octaves above a 1000 Hz low-pass, so a
    // biquad is about 36 dB down (limit -34) and the one-pole about 18 (between -20 and -15).
    const float db = Response(c.type, c.cutoff, c.probe, c.onePole);
    EXPECT_GE(db, c.minDb) << c.probe << " Hz";
    EXPECT_LE(db, c.maxDb) << c.probe << " Hz";
}

// Biquads fall 12 dB an octave, the one-pole 6 dB; the flat-Q band-pass is wide, 15 dB down
// three octaves away.
INSTANTIATE_TEST_SUITE_P(Responses, FilterResponse,
                         ::testing::Values(ResponseCase{FilterType::LowPass, false, 1000.f, 200.f, -0.5f, 0.5f},
                                           ResponseCase{FilterType::LowPass, false, 1000.f, 1000.f, -3.5f, -2.5f},
                                           ResponseCase{FilterType::LowPass, false, 1000.f, 8000.f, -99.f, -34.f},
                                           ResponseCase{FilterType::HighPass, false, 1000.f, 8000.f, -0.5f, 0.5f},
                                           ResponseCase{FilterType::HighPass, false, 1000.f, 125.f, -99.f, -34.f},
                                           ResponseCase{FilterType::BandPass, false, 2000.f, 2000.f, -0.5f, 0.5f},
                                           ResponseCase{FilterType::BandPass, false, 2000.f, 250.f, -99.f, -14.f},
                                           ResponseCase{FilterType::BandPass, false, 2000.f, 16000.f, -99.f, -14.f},
                                           ResponseCase{FilterType::LowPass, true, 1000.f, 100.f, -0.5f, 0.1f},
                                           ResponseCase{FilterType::LowPass, true, 1000.f, 8000.f, -20.f, -15.f},
                                           ResponseCase{FilterType::HighPass, true, 1000.f, 125.f, -20.f, -15.f}));

TEST(Filter, SweptCutoffOpensOverTime) {
    // A 4 kHz tone under a low-pass opening from 300 Hz to 12 kHz: muffled early, clear late.
    const Buffer in = Tone(Wave::Sine, 4000.f, 1.f);
    Buffer out = in;
    Filter(out, FilterType::LowPass, Ramp(300.f, 12000.f, 0.5f));
    const std::span<const float> o(out), i(in);
    // Start and length of the two windows. The early one ends at 0.15 s, when the exponential
    // sweep has reached about 900 Hz, still well below the tone; the late one starts after the
    // sweep has ended at 0.5 s.
    const auto early = size_t(SampleCount(0.05f)), late = size_t(SampleCount(0.7f)), n = size_t(SampleCount(0.1f));
    EXPECT_LT(GainDb(i.subspan(early, n), o.subspan(early, n)), -30.f);
    EXPECT_GT(GainDb(i.subspan(late, n), o.subspan(late, n)), -1.f);
}

TEST(Filter, OutOfRangeCutoffIsClampedNotUnstable) {
    // Noise holds energy at all frequencies, so an unstable filter has something to build up from;
    // the fixed seed repeats the same samples on each run.
    Buffer b = NoiseBurst(NoiseColor::White, 0.2f, 3);
    Filter(b, FilterType::LowPass, 90000.f, 0.01f);
    // Filters the result of the line above, so both extremes act on the same buffer.
    Filter(b, FilterType::HighPass, -5.f);
    // Checked sample by sample because comparisons with NaN are false, and a search for the peak
    // could pass over one.
    for (float s : b) ASSERT_TRUE(std::isfinite(s));
    EXPECT_LT(Peak(b), 4.f);
}
