#pragma once
#include <cmath>
#include <span>

#include "engine/audio/Analysis.h"

// Frequency from upward zero crossings: exact enough to tell 440 Hz from 441 Hz over a second,
// and independent of the FFT the code under test also uses.
inline float ZeroCrossingHz(std::span<const float> s, int sampleRate) {
    int first = -1, last = -1, crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0.f && s[i] >= 0.f) {
            if (first < 0) first = int(i);
            last = int(i);
            ++crossings;
        }
    }
    if (crossings < 2) return 0.f;
    return float(crossings - 1) * float(sampleRate) / float(last - first);
}

// Level of a steady sine after processing, relative to before, in dB.
inline float GainDb(std::span<const float> in, std::span<const float> out) {
    return 20.f * std::log10(engine::synth::Rms(out) / engine::synth::Rms(in));
}
