/*
 * Checks the path from generated sample buffers through Render to a finished clip: peak level,
 * centring, silent edges, repeatability and the handling of bad input. Separate cases pin the
 * offset arithmetic of MixInto and the mapping from note numbers to frequencies. The case that
 * provokes warnings uses a fixture that mutes log echo while it runs and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/Analysis.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

using namespace engine::synth;

namespace {
class QuietLog : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::TakeRecent();
    }
    void TearDown() override { engine::Log::SetEcho(true); }
    static bool Warned() {
        for (const auto& l : engine::Log::TakeRecent())
            if (l.level == engine::LogLevel::Warning) return true;
        return false;
    }
};
}  // namespace

TEST(Render, OffsetSquareComesOutCentredSilentAtTheEdgesAndAtPeak) {
    // A square that starts high on a DC offset: the worst case for clicks and mean.
    Buffer b = Tone(Wave::Square, 300.f, 0.3f);
    // A sample of 1 becomes 0.9 and a sample of -1 becomes -0.1, so the wave is no longer balanced
    // around zero.
    for (float& s : b) s = 0.5f * s + 0.4f;
    const auto clip = Render("test", b, {.peak = 0.7f, .fadeIn = 0.002f, .fadeOut = 0.01f});
    ASSERT_EQ(clip->samples.size(), b.size());
    EXPECT_EQ(clip->name, "test");
    EXPECT_EQ(clip->sampleRate, kSampleRate);
    // Fading can shift the mean, and removing a mean moves the end samples, so peak, mean and zero
    // ends have to hold together on the finished samples.
    EXPECT_FLOAT_EQ(Peak(clip->samples), 0.7f);
    EXPECT_NEAR(Mean(clip->samples), 0.f, 1e-6f);
    EXPECT_EQ(clip->samples.front(), 0.f);
    EXPECT_EQ(clip->samples.back(), 0.f);
    // The fade is a gentle slope: no jump between neighbouring samples near the ends.
    for (size_t i = 1; i < 40; ++i) {
        EXPECT_LT(std::fabs(clip->samples[i] - clip->samples[i - 1]), 0.05f) << i;
        const size_t j = clip->samples.size() - i;
        EXPECT_LT(std::fabs(clip->samples[j] - clip->samples[j - 1]), 0.05f) << j;
    }
}

TEST(Render, IsDeterministic) {
    auto make = [] {
        Buffer b = NoiseBurst(NoiseColor::Pink, 0.2f, 9);
        Filter(b, FilterType::BandPass, Ramp(300.f, 3000.f, 0.2f), 2.f);
        MixInto(b, Fm(880.f, 1.4f, Ramp(3.f, 0.f, 0.2f, RampShape::Linear), 0.2f), 0.5f, 0.05f);
        Shape(b, Decay{0.002f, 0.05f});
        return Render("x", b)->samples;
    };
    // Each call rebuilds the sound from the same arguments and the samples are compared exactly,
    // so state carried from one call to the next would show up here.
    EXPECT_EQ(make(), make());
}

TEST(MixInto, AddsAtTheOffsetAndGrowsTheBuffer) {
    Buffer into(10, 1.f);
    const Buffer part(10, 0.5f);
    // The offset is in seconds, here five samples' worth, so the part covers indices 5 to 14.
    // Index 5 holds 1 + 2 * 0.5 = 2, while index 14 lies past the old end and holds only 2 * 0.5 =
    // 1.
    MixInto(into, part, 2.f, 5.f / kSampleRate);
    ASSERT_EQ(into.size(), 15u);
    EXPECT_FLOAT_EQ(into[4], 1.f);
    EXPECT_FLOAT_EQ(into[5], 2.f);
    EXPECT_FLOAT_EQ(into[14], 1.f);
}

TEST_F(QuietLog, BadInputWarnsAndFallsBackToSomethingPlayable) {
    EXPECT_TRUE(Render("empty", {})->samples.empty());
    EXPECT_TRUE(Warned());

    Buffer b = Tone(Wave::Sine, 440.f, 0.05f);
    b[100] = std::numeric_limits<float>::quiet_NaN();
    b[200] = std::numeric_limits<float>::infinity();
    const auto clip = Render("nan", b, {.peak = 3.f});
    EXPECT_TRUE(Warned());
    for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s));
    // The requested peak of 3 is not used; the clip comes out at 0.8 instead.
    EXPECT_FLOAT_EQ(Peak(clip->samples), 0.8f);

    EXPECT_TRUE(Tone(Wave::Sine, 440.f, -1.f).empty());
    EXPECT_TRUE(Warned());

    // Silence has no peak to scale up from, so it must stay at zero rather than turn into a
    // division by zero.
    const auto silent = Render("silent", Buffer(100, 0.f));
    EXPECT_FLOAT_EQ(Peak(silent->samples), 0.f);
}

TEST(NoteHz, EqualTemperedFromA440) {
    EXPECT_FLOAT_EQ(NoteHz(69.f), 440.f);
    EXPECT_FLOAT_EQ(NoteHz(81.f), 880.f);
    // Nine semitones below 69: 440 * 2^(-9/12) = 261.626.
    EXPECT_NEAR(NoteHz(60.f), 261.626f, 0.01f);
}
