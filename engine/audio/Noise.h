#pragma once
#include <cstdint>

namespace engine::synth {

// Seeded noise with its own generator, so a clip sounds the same on every start and the
// game's shared random stream is left alone.
class Noise {
public:
    explicit Noise(uint64_t seed);

    // Flat spectrum, uniform in [-1, 1).
    float White();
    // Falls about 3 dB an octave: softer and warmer than white, closer to air and rubble.
    float Pink();
    // Uniform in [0, 1), for jittering grain times and pitches.
    float Unit();

private:
    uint64_t Bits();
    uint64_t state_;
    float b0_ = 0.f, b1_ = 0.f, b2_ = 0.f;
};

}  // namespace engine::synth
