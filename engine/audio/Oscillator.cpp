#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::synth {
namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Polynomial band-limited step: rounds off each hard edge over one sample either side,
// which removes most of the aliasing a naive square or saw folds back below 20 kHz.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    // Phases step by less than a cycle, so the floor is almost never needed.
    if (phase >= 1.0) phase -= 1.0;
    if (phase < 0.0 || phase >= 1.0) phase -= std::floor(phase);
    return phase;
}

// Folded onto a quarter cycle, then a Taylor series to the 11th power: error under 1e-7, far
// below 16-bit resolution. The library sine was most of the start-up synthesis time.
inline double FastSine(double x) {
    // Folded into [-0.5, 0.5) with a truncating cast: floor is a library call on baseline x86-64.
    x -= double(int64_t(x));
    if (x >= 0.5)
        x -= 1.0;
    else if (x < -0.5)
        x += 1.0;
    if (x > 0.25)
        x = 0.5 - x;
    else if (x < -0.25)
        x = -0.5 - x;
    const double t = kTwoPi * x;
    const double t2 = t * t;
    return t * (1.0 +
                t2 * (-1.0 / 6 + t2 * (1.0 / 120 + t2 * (-1.0 / 5040 + t2 * (1.0 / 362880 + t2 * (-1.0 / 39916800))))));
}

// One sample of each wave at phase t (cycles), stepping dt cycles a sample.
double SineAt(double t, double) { return FastSine(t); }

double TriangleAt(double t, double) {
    // Its harmonics fall at 12 dB an octave, so the plain shape is clean at the pitches a game
    // uses; shifted a quarter cycle so it rises from zero like the sine.
    const double u = Wrap(t + 0.25);
    return 1.0 - 4.0 * std::fabs(u - 0.5);
}

double SquareAt(double t, double dt) { return (t < 0.5 ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(Wrap(t + 0.5), dt); }

double SawAt(double t, double dt) {
    // Shifted half a cycle so it, too, starts at zero.
    const double u = Wrap(t + 0.5);
    return 2.0 * u - 1.0 - PolyBlep(u, dt);
}

using WaveAt = double (*)(double, double);

WaveAt ShapeOf(Wave wave) {
    switch (wave) {
        case Wave::Triangle: return TriangleAt;
        case Wave::Square: return SquareAt;
        case Wave::Saw: return SawAt;
        case Wave::Sine: break;
    }
    return SineAt;
}

// The wave is chosen once per buffer, not once per sample, so each loop inlines its shape.
template <WaveAt Shape>
double Run(std::span<float> out, RampStepper& hz, int sampleRate, double phase) {
    const double perHz = 1.0 / sampleRate;
    for (float& s : out) {
        const double dt = std::fabs(double(hz.Next())) * perHz;
        s = float(Shape(phase, dt));
        phase = Wrap(phase + dt);
    }
    return phase;
}

// Sidebands of order n carry little once n passes index + 1 (Carson's rule); one order more
// of margin keeps even those below the top of the band, where they would fold back as harsh,
// unrelated tones. A bright high note gets a smaller index instead.
double SafeIndex(double index, double carrierHz, double modulatorHz, int sampleRate) {
    if (modulatorHz <= 0.0) return index;
    const double room = (0.45 * sampleRate - carrierHz) / modulatorHz - 2.0;
    return std::clamp(index, 0.0, std::max(room, 0.0));
}
}  // namespace

double SineOfCycles(double x) { return FastSine(x); }

Oscillator::Oscillator(Wave wave, double phase) : wave_(wave), phase_(Wrap(phase)) {}

float Oscillator::Next(float hz, int sampleRate) {
    const double dt = sampleRate > 0 ? std::fabs(double(hz)) / sampleRate : 0.0;
    const double out = ShapeOf(wave_)(phase_, dt);
    phase_ = Wrap(phase_ + dt);
    return float(out);
}

void Oscillator::Fill(std::span<float> out, RampStepper& hz, int sampleRate) {
    if (sampleRate <= 0) return;
    switch (wave_) {
        case Wave::Sine: phase_ = Run<SineAt>(out, hz, sampleRate, phase_); break;
        case Wave::Triangle: phase_ = Run<TriangleAt>(out, hz, sampleRate, phase_); break;
        case Wave::Square: phase_ = Run<SquareAt>(out, hz, sampleRate, phase_); break;
        case Wave::Saw: phase_ = Run<SawAt>(out, hz, sampleRate, phase_); break;
    }
}

float FmOscillator::Next(float carrierHz, float index, int sampleRate) {
    if (sampleRate <= 0) return 0.f;
    const double c = std::fabs(double(carrierHz)), m = c * std::fabs(ratio_);
    const double i = SafeIndex(index, c, m, sampleRate);
    const double out = FastSine(carrier_ + i * FastSine(modulator_) / kTwoPi);
    carrier_ = Wrap(carrier_ + c / sampleRate);
    modulator_ = Wrap(modulator_ + m / sampleRate);
    return float(out);
}

void FmOscillator::Fill(std::span<float> out, RampStepper& carrierHz, RampStepper& index, int sampleRate) {
    if (sampleRate <= 0) return;
    const double perHz = 1.0 / sampleRate;
    double carrier = carrier_, modulator = modulator_;
    // Glides are slow next to the rate, so the cap on the index is refreshed every few samples.
    constexpr size_t kCapStride = 16;
    double cap = 0.0;
    for (size_t k = 0; k < out.size(); ++k) {
        const double c = std::fabs(double(carrierHz.Next())), m = c * std::fabs(ratio_);
        if (k % kCapStride == 0) cap = SafeIndex(1e9, c, m, sampleRate);
        const double i = std::clamp(double(index.Next()), 0.0, cap);
        out[k] = float(FastSine(carrier + i * (1.0 / kTwoPi) * FastSine(modulator)));
        carrier = Wrap(carrier + c * perHz);
        modulator = Wrap(modulator + m * perHz);
    }
    carrier_ = carrier;
    modulator_ = modulator;
}

}  // namespace engine::synth
