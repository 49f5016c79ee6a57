#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
constexpr uint64_t kFirstSeed = 0x1e71d20bULL;
uint64_t lastSeed = kFirstSeed;

std::mt19937_64& Gen() {
    static std::mt19937_64 gen(kFirstSeed);
    return gen;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    lastSeed = seed;
    Gen().seed(seed);
}

uint64_t Random::LastSeed() { return lastSeed; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Own reduction rather than std::uniform_int_distribution: its output differs between
    // standard libraries, and seeded scripts must replay the same boards everywhere.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do {
        r = Gen()();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    uint64_t bits = Gen()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

}  // namespace engine
