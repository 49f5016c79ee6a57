#include "engine/audio/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace engine::synth {
namespace {
// Past about 0.45 of the rate the bilinear warp makes the response meaningless; below 10 Hz
// nothing a phone speaker plays is left to shape.
float SafeCutoff(float hz, int sampleRate) {
    if (!(hz > 10.f)) return 10.f;
    return std::min(hz, 0.45f * float(sampleRate));
}
}  // namespace

void OnePole::Set(FilterType type, float cutoffHz, int sampleRate) {
    if (type == FilterType::BandPass) Log::Warning("OnePole: a single pole cannot band-pass; low-passing instead");
    type_ = type == FilterType::HighPass ? FilterType::HighPass : FilterType::LowPass;
    if (sampleRate <= 0) return;
    const float hz = SafeCutoff(cutoffHz, sampleRate);
    a_ = 1.f - std::exp(-2.f * std::numbers::pi_v<float> * hz / float(sampleRate));
}

void Biquad::Set(FilterType type, float cutoffHz, float q, int sampleRate) {
    if (sampleRate <= 0) return;
    // The familiar cookbook forms, in transposed direct form II.
    const double w = 2.0 * std::numbers::pi * SafeCutoff(cutoffHz, sampleRate) / sampleRate;
    const double alpha = std::sin(w) / (2.0 * std::max(double(q), 0.1));
    const double c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
        case FilterType::LowPass:
            b0 = b2 = (1 - c) / 2;
            b1 = 1 - c;
            break;
        case FilterType::HighPass:
            b0 = b2 = (1 + c) / 2;
            b1 = -(1 + c);
            break;
        case FilterType::BandPass:
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    const double a0 = 1 + alpha;
    b0_ = float(b0 / a0);
    b1_ = float(b1 / a0);
    b2_ = float(b2 / a0);
    a1_ = float(-2 * c / a0);
    a2_ = float((1 - alpha) / a0);
}

}  // namespace engine::synth
