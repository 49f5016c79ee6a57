#include "engine/audio/Noise.h"

namespace engine::synth {

Noise::Noise(uint64_t seed) : state_(seed) {}

uint64_t Noise::Bits() {
    // splitmix64: every seed, zero included, gives a full-quality stream.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Noise::Unit() { return float(Bits() >> 40) * (1.0f / 16777216.0f); }

float Noise::White() { return Unit() * 2.f - 1.f; }

float Noise::Pink() {
    // Three leaky integrators spread over the audible range (a known economical pink
    // approximation, within about 1 dB at 44.1 kHz). The last factor keeps even the rare peaks
    // of a long run inside +-1 (RMS about 0.19).
    const float w = White();
    b0_ = 0.99765f * b0_ + w * 0.0990460f;
    b1_ = 0.96300f * b1_ + w * 0.2965164f;
    b2_ = 0.57000f * b2_ + w * 1.0526913f;
    return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.11f;
}

}  // namespace engine::synth
