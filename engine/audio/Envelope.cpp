/*
 * Computes note envelopes, either as a level at one moment or multiplied into a whole buffer.
 * Adsr::Apply cuts the buffer at the attack, decay, gate and release ends and gives each stretch
 * its own loop, with ApplyFall handling both curved stretches. Decay::Apply needs just two
 * stretches, the rise and the fall.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {
// 1 at x = 0, exactly 0 at x = 1, falling fast at first like a natural decay.
constexpr double kSteep = 4.0;
const double kTail = std::exp(-kSteep);

// Subtracting the tail and rescaling makes the exponential reach zero at x = 1 instead of about
// 0.018. Halfway, Fall(0.5) is already down to about 0.12.
float Fall(float x) {
    x = std::clamp(x, 0.f, 1.f);
    return float((std::exp(-kSteep * x) - kTail) / (1.0 - kTail));
}

// Fall(x) over `count` samples as x goes from `x0` in steps of `dx`, scaled from `from` down
// to `to`, multiplied into `out`.
void ApplyFall(std::span<float> out, double x0, double dx, float from, float to) {
    // Since exp(a + b) = exp(a) * exp(b), one multiply by `step` moves x on by dx. The clamp in
    // the loop stops accumulated rounding from taking the level past `to`.
    double e = std::exp(-kSteep * x0);
    const double step = std::exp(-kSteep * dx);
    for (float& s : out) {
        const double fall = std::max(0.0, (e - kTail) / (1.0 - kTail));
        s *= float(to + (from - to) * fall);
        e *= step;
    }
}

// Index of the first sample at or after t, capped at the buffer's end: 0.005 s at 44100 Hz is
// 220.5, giving 221. Negative and NaN times give 0.
size_t SampleAt(float t, int sampleRate, size_t limit) {
    if (!(t > 0.f)) return 0;
    return std::min(limit, size_t(std::ceil(double(t) * sampleRate)));
}
}  // namespace

float Adsr::Held(float t) const {
    if (t <= 0.f) return 0.f;
    if (t < attack) return t / attack;
    const float s = std::clamp(sustain, 0.f, 1.f);
    if (decay <= 0.f) return s;
    return s + (1.f - s) * Fall((t - std::max(attack, 0.f)) / decay);
}

float Adsr::At(float t, float gate) const {
    if (t < gate) return Held(t);
    // Release starts from the level reached at the gate, not from sustain: with a 0.01 s attack
    // and a 0.005 s gate it falls from 0.5.
    const float level = Held(gate);
    if (release <= 0.f) return 0.f;
    return level * Fall((t - gate) / release);
}

void Adsr::Apply(std::span<float> out, float gate, int sampleRate) const {
    if (sampleRate <= 0) return;
    const double dt = 1.0 / sampleRate;
    const float s = std::clamp(sustain, 0.f, 1.f);
    const size_t n = out.size();
    const size_t gateEnd = SampleAt(gate, sampleRate, n);
    // Capping at gateEnd empties the stretches an early release never reaches, so the loops below
    // stay in order and do not overlap.
    const size_t attackEnd = std::min(gateEnd, SampleAt(attack, sampleRate, n));
    const size_t decayEnd = std::min(gateEnd, SampleAt(attack + std::max(decay, 0.f), sampleRate, n));
    const size_t releaseEnd = SampleAt(gate + std::max(release, 0.f), sampleRate, n);

    for (size_t i = 0; i < attackEnd; ++i) out[i] *= Held(float(i * dt));
    // The first decay sample usually falls slightly after the attack's exact end, so the curve
    // starts at that fractional offset rather than at 0.
    if (decay > 0.f && decayEnd > attackEnd)
        ApplyFall(out.subspan(attackEnd, decayEnd - attackEnd), (attackEnd * dt - attack) / decay, dt / decay, 1.f, s);
    for (size_t i = decayEnd; i < gateEnd; ++i) out[i] *= s;
    if (release > 0.f && releaseEnd > gateEnd)
        ApplyFall(out.subspan(gateEnd, releaseEnd - gateEnd), (gateEnd * dt - gate) / release, dt / release, Held(gate),
                  0.f);
    for (size_t i = std::max(releaseEnd, gateEnd); i < n; ++i) out[i] = 0.f;
}

void Decay::Apply(std::span<float> out, int sampleRate) const {
    if (sampleRate <= 0 || out.empty()) return;
    // The tail is a pure geometric fall, so it is stepped with one multiply per sample.
    const size_t attackEnd = SampleAt(attack, sampleRate, out.size());
    for (size_t i = 0; i < attackEnd; ++i) out[i] *= At(float(i) / float(sampleRate));
    // Per-sample factor: a 0.1 s half-life at 44100 Hz gives 2^(-1/4410), which halves the level
    // after 4410 samples.
    const double fall = halfLife > 0.f ? std::exp2(-1.0 / (double(halfLife) * sampleRate)) : 0.0;
    double level = At(float(attackEnd) / float(sampleRate));
    for (size_t i = attackEnd; i < out.size(); ++i) {
        out[i] *= float(level);
        level *= fall;
    }
}

float Decay::At(float t) const {
    if (t <= 0.f) return 0.f;
    if (t < attack) return t / attack;
    if (halfLife <= 0.f) return 0.f;
    return std::exp2(-(t - std::max(attack, 0.f)) / halfLife);
}

}  // namespace engine::synth
