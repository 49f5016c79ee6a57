/*
 * Checks the ADSR and half-life envelopes and the ramp against levels worked out by hand. At gives
 * the level at a time directly, while Shape and RampStepper produce it sample by sample, so the
 * tests also hold the stepped results to the direct formula or to known values. The gate is the
 * time at which the note is let go and the release begins.
 */
#include <gtest/gtest.h>

#include "engine/audio/Analysis.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

using namespace engine::synth;

TEST(Adsr, PassesThroughEachStageAndEndsInSilence) {
    // With a gate of 0.3 s the stages meet at 0.01 (attack done), 0.11 (decay done), 0.3 (release
    // begins) and 0.5 s (0.3 + 0.2, the whole length).
    const Adsr env{.attack = 0.01f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
    const float gate = 0.3f;
    EXPECT_FLOAT_EQ(env.At(0.f, gate), 0.f);
    EXPECT_NEAR(env.At(0.005f, gate), 0.5f, 1e-4f);  // linear rise
    EXPECT_NEAR(env.At(0.01f, gate), 1.f, 1e-4f);    // top of the attack
    EXPECT_NEAR(env.At(0.11f, gate), 0.5f, 1e-4f);   // decay lands on sustain
    EXPECT_NEAR(env.At(0.25f, gate), 0.5f, 1e-4f);   // and holds there
    EXPECT_NEAR(env.At(0.5f, gate), 0.f, 1e-6f);     // release done: exactly silent
    EXPECT_FLOAT_EQ(env.At(0.9f, gate), 0.f);
    EXPECT_FLOAT_EQ(env.Length(gate), 0.5f);
    // Decay and release fall fast first: a quarter in, more than half the way is gone.
    EXPECT_LT(env.At(0.01f + 0.025f, gate), 0.75f);
    // The release sets out from the sustain level 0.5, so half the way down is 0.25.
    EXPECT_LT(env.At(gate + 0.05f, gate), 0.25f);
}

TEST(Adsr, ReleasedDuringTheAttackFallsFromWhereItGot) {
    const Adsr env{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.1f};
    // Let go halfway up a 0.1 s attack, the level is 0.5; the release falls from there, not from
    // the sustain stage, and ends at 0.05 + 0.1 = 0.15 s.
    EXPECT_NEAR(env.At(0.05f, 0.05f), 0.5f, 1e-4f);
    EXPECT_LT(env.At(0.06f, 0.05f), 0.5f);
    EXPECT_FLOAT_EQ(env.At(0.15f, 0.05f), 0.f);
}

TEST(Adsr, MonotonicWithinEachStage) {
    const Adsr env{.attack = 0.02f, .decay = 0.1f, .sustain = 0.3f, .release = 0.15f};
    const float gate = 0.2f;
    float prev = 0.f;
    // Runs past the end of the release at 0.35 s, so the silent tail is covered too. The small
    // allowance when falling is for rounding on the flat sustain.
    for (float t = 0.f; t < 0.4f; t += 0.0005f) {
        const float v = env.At(t, gate);
        if (t < env.attack)
            EXPECT_GE(v, prev) << t;
        else
            EXPECT_LE(v, prev + 1e-6f) << t;
        prev = v;
    }
}

TEST(Decay, HalvesEveryHalfLife) {
    const Decay env{.attack = 0.01f, .halfLife = 0.05f};
    EXPECT_FLOAT_EQ(env.At(0.f), 0.f);
    EXPECT_NEAR(env.At(0.01f), 1.f, 1e-4f);
    // One half-life after the attack: 0.01 + 0.05. The next line is two, hence a quarter.
    EXPECT_NEAR(env.At(0.06f), 0.5f, 1e-4f);
    EXPECT_NEAR(env.At(0.11f), 0.25f, 1e-4f);
}

TEST(Shape, BufferFollowsTheEnvelopeItIsGiven) {
    // The buffer path steps the decay by multiplication; it must agree with the formula.
    const Decay decay{.attack = 0.003f, .halfLife = 0.02f};
    // Shaping a buffer of ones leaves the envelope itself in the samples.
    Buffer ones(SampleCount(0.2f), 1.f);
    Shape(ones, decay);
    for (float t : {0.001f, 0.003f, 0.023f, 0.1f, 0.19f})
        EXPECT_NEAR(ones[size_t(SampleCount(t))], decay.At(float(SampleCount(t)) / kSampleRate), 1e-4f) << t;

    // Likewise the ADSR, through every stage, including a release cut short by the buffer.
    for (float gate : {0.005f, 0.03f, 0.1f}) {
        const Adsr adsr{.attack = 0.01f, .decay = 0.05f, .sustain = 0.4f, .release = 0.05f};
        Buffer held(SampleCount(0.3f), 1.f);
        Shape(held, adsr, gate);
        for (size_t i = 0; i < held.size(); i += 7)
            ASSERT_NEAR(held[i], adsr.At(float(i) / kSampleRate, gate), 2e-3f) << "gate " << gate << " sample " << i;
        EXPECT_FLOAT_EQ(Peak(std::span<const float>(held).last(SampleCount(0.1f))), 0.f);
    }
}

TEST(Ramp, ExponentialNeedsPositiveEndsElseGoesLinear) {
    engine::Log::SetEcho(false);
    // Drops older lines, so the check below proves that this ramp logged something.
    engine::Log::TakeRecent();
    const Ramp r(1.f, -1.f, 1.f);
    EXPECT_EQ(r.shape, RampShape::Linear);
    EXPECT_FLOAT_EQ(r.At(0.5f), 0.f);
    EXPECT_FALSE(engine::Log::TakeRecent().empty());
    engine::Log::SetEcho(true);

    // Two samples long and exponential, so each step multiplies by 2: 100, 200, 400. A linear ramp
    // would give 250 in the middle. Past its end the stepper holds the target.
    RampStepper s(Ramp(100.f, 400.f, 2.f / kSampleRate), kSampleRate);
    EXPECT_FLOAT_EQ(s.Next(), 100.f);
    EXPECT_FLOAT_EQ(s.Next(), 200.f);
    EXPECT_FLOAT_EQ(s.Next(), 400.f);
    EXPECT_FLOAT_EQ(s.Next(), 400.f);
}
