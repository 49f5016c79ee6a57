#pragma once

namespace engine::synth {

enum class FilterType { LowPass, HighPass, BandPass };

// Quality factor with no resonant bump (a Butterworth response).
constexpr float kFlatQ = 0.7071f;

// 6 dB an octave, low- or high-pass: gentle tone shaping and a cheap DC or rumble block.
class OnePole {
public:
    void Set(FilterType type, float cutoffHz, int sampleRate);
    float Process(float x) {
        z_ += a_ * (x - z_);
        return type_ == FilterType::LowPass ? z_ : x - z_;
    }

private:
    FilterType type_ = FilterType::LowPass;
    float a_ = 1.f;
    float z_ = 0.f;
};

// 12 dB an octave (band-pass: 6 dB either side, 0 dB at the centre). The coefficients may be
// set again while running for sweeps; the state is kept so a sweep does not click.
class Biquad {
public:
    void Set(FilterType type, float cutoffHz, float q, int sampleRate);
    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1.f, b1_ = 0.f, b2_ = 0.f, a1_ = 0.f, a2_ = 0.f;
    float z1_ = 0.f, z2_ = 0.f;
};

}  // namespace engine::synth
