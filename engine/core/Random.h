#pragma once
#include <cstdint>

namespace engine {

// One seedable generator for every draw in the game, so a seeded script replays exactly.
class Random {
public:
    static void Seed(uint64_t seed);
    // The seed last given (a fixed one before any): a tool that keeps draws of its own
    // derives them from it, so that a seeded run replays those too.
    static uint64_t LastSeed();
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [a, b], both bounds reachable.
    static float Range(float a, float b);
    // Uniform float in [0, 1].
    static float Value();
};

}  // namespace engine
