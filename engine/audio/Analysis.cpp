/*
 * Measures sample buffers in the time domain (levels) and in the frequency domain. BandProfile and
 * SpectralCentroid both build on AverageSpectrum, which windows overlapping frames, transforms
 * each with Fft and averages the power per bin. Both then skip bin 0, so a constant offset is not
 * counted at 0 Hz. Nothing is kept between calls.
 */
#include "engine/audio/Analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "engine/core/Log.h"

namespace engine::synth {
namespace {
// In-place radix-2 transform: reorders the input by bit-reversed index, then merges blocks of 2,
// 4, 8 and so on. The size must be a power of two, which AverageSpectrum ensures before calling.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        // Adds one to j from the top bit downwards, carrying to the right: for n = 8, j runs 4, 2,
        // 6, 1. Swapping only when i < j keeps a pair from being swapped back.
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2.0 * std::numbers::pi / double(len);
        const std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// Clearing the lowest set bit leaves zero only for a power of two: 1024 & 1023 is 0, 1000 & 999 is
// 992.
bool PowerOfTwo(int n) { return n >= 2 && (n & (n - 1)) == 0; }
}  // namespace

float Peak(std::span<const float> s) {
    float top = 0.f;
    for (float x : s) top = std::max(top, std::fabs(x));
    return top;
}

float Mean(std::span<const float> s) {
    if (s.empty()) return 0.f;
    double sum = 0;
    for (float x : s) sum += x;
    return float(sum / double(s.size()));
}

float Rms(std::span<const float> s) {
    if (s.empty()) return 0.f;
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return float(std::sqrt(sum / double(s.size())));
}

std::vector<float> AverageSpectrum(std::span<const float> s, int frameSize) {
    if (!PowerOfTwo(frameSize)) {
        Log::Warning("Analysis: frame size " + std::to_string(frameSize) + " is not a power of two; using 1024");
        frameSize = 1024;
    }
    const size_t n = size_t(frameSize);
    std::vector<double> power(n / 2 + 1, 0.0);
    std::vector<double> window(n);
    for (size_t i = 0; i < n; ++i) window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n));

    std::vector<std::complex<double>> frame(n);
    // The pass at start 0 runs even for an empty span, so the division by this count never meets
    // zero. With 1500 samples and n = 1024, frames start at 0 and 512.
    int frames = 0;
    // Half-overlapping frames, so a short transient is never lost in a window's tail.
    for (size_t start = 0; start == 0 || start + n / 2 < s.size(); start += n / 2) {
        for (size_t i = 0; i < n; ++i) frame[i] = start + i < s.size() ? s[start + i] * window[i] : 0.0;
        Fft(frame);
        for (size_t k = 0; k < power.size(); ++k) power[k] += std::norm(frame[k]);
        ++frames;
    }
    std::vector<float> out(power.size());
    for (size_t k = 0; k < power.size(); ++k) out[k] = float(power[k] / frames);
    return out;
}

std::vector<float> BandProfile(std::span<const float> s, int sampleRate, int bands, float loHz, float hiHz) {
    // The negated comparisons also reject NaN limits, which would pass a plain <= test.
    if (bands <= 0 || sampleRate <= 0 || !(loHz > 0.f) || !(hiHz > loHz)) {
        Log::Warning("Analysis: invalid band layout; returning no bands");
        return {};
    }
    constexpr int kFrame = 2048;
    const auto spectrum = AverageSpectrum(s, kFrame);
    std::vector<float> out(size_t(bands), 0.f);
    const double binHz = double(sampleRate) / kFrame;
    const double span = std::log2(double(hiHz) / loHz);
    double total = 0;
    for (size_t k = 1; k < spectrum.size(); ++k) {
        const double hz = double(k) * binHz;
        if (hz < loHz || hz >= hiHz) continue;
        // Bands are equal steps of log2: from 100 to 1600 Hz in 4 bands the span is 4 octaves, so
        // 400 Hz lands in band 2. The min catches rounding just below hiHz that would index one
        // past the end.
        const int band = std::min(bands - 1, int(std::log2(hz / loHz) / span * bands));
        out[size_t(band)] += spectrum[k];
        total += spectrum[k];
    }
    // Only power inside the band range is in the total, so the shares ignore what lies outside it.
    // Silence leaves them all at zero.
    if (total > 0)
        for (float& v : out) v = float(v / total);
    return out;
}

float SpectralCentroid(std::span<const float> s, int sampleRate) {
    constexpr int kFrame = 2048;
    const auto spectrum = AverageSpectrum(s, kFrame);
    double weighted = 0, total = 0;
    for (size_t k = 1; k < spectrum.size(); ++k) {
        weighted += double(k) * sampleRate / kFrame * spectrum[k];
        total += spectrum[k];
    }
    return total > 0 ? float(weighted / total) : 0.f;
}

}  // namespace engine::synth
