#pragma once
#include <cstdint>
#include <span>

#include "engine/audio/Ramp.h"

namespace engine::synth {

enum class Wave { Sine, Triangle, Square, Saw };

// sin(2 pi x) for x in cycles; within 1e-7 of the library sine at a fraction of its cost.
double SineOfCycles(double x);

// One running oscillator. Phase is kept across calls so the frequency may change every
// sample (glides, vibrato, FM) without a jump in the waveform.
class Oscillator {
public:
    // `phase` in cycles; 0 starts every wave at a zero crossing going up, except the square,
    // which starts high (the clip's own fade takes that edge).
    explicit Oscillator(Wave wave = Wave::Sine, double phase = 0.0);

    // The current sample, then one step forward at `hz`.
    float Next(float hz, int sampleRate);
    // Next() for every sample of `out`, following `hz`.
    void Fill(std::span<float> out, RampStepper& hz, int sampleRate);
    double Phase() const { return phase_; }

private:
    Wave wave_;
    double phase_;
};

// Two-operator FM: a sine modulator at `ratio` times the carrier bends the carrier's phase by
// `index` radians. Non-integer ratios give the inharmonic partials of bells and glass. The
// index is lowered as far as needed to keep the sidebands below the top of the band.
class FmOscillator {
public:
    explicit FmOscillator(float ratio) : ratio_(ratio) {}
    float Next(float carrierHz, float index, int sampleRate);
    void Fill(std::span<float> out, RampStepper& carrierHz, RampStepper& index, int sampleRate);

private:
    float ratio_;
    double carrier_ = 0.0;
    double modulator_ = 0.0;
};

}  // namespace engine::synth
