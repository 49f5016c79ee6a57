/*
 * Renders tones, FM and noise into float buffers, then filters, shapes and mixes them in place.
 * Parameters that glide are read through a RampStepper, which moves on one sample per call and
 * holds its end value once the ramp is over, whatever the buffer's length. Render comes last: it
 * cleans, fades, centres and scales the mix, then moves it into a clip. The sample rate is passed
 * to each step separately, so one sound must use the same rate throughout.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Noise.h"
#include "engine/core/Log.h"

namespace engine::synth {
namespace {
// Coefficients are recomputed this often during a cutoff sweep: 0.36 ms at 44.1 kHz.
constexpr int kSweepStride = 16;

int FadeSamples(float seconds, int sampleRate, size_t n) {
    // 0.002 s at 44100 Hz is 88.2, so 88 samples. The cap at half the buffer keeps the two fades
    // from overlapping: with 5 samples each gets at most 2.
    const int want = seconds > 0.f ? int(std::lround(double(seconds) * sampleRate)) : 0;
    return std::min<int>(want, int(n / 2));
}

// Weight of sample i under the two edge fades: 0 on the first and last sample, 1 between.
float EdgeWeight(size_t i, size_t n, int fadeIn, int fadeOut) {
    // Raised cosine from 0 to 1: a fade of 4 samples weighs 0, 0.15, 0.5, 0.85, and the fifth
    // sample is at full level.
    auto half = [](double x) { return float(0.5 - 0.5 * std::cos(std::numbers::pi * x)); };
    float w = 1.f;
    if (fadeIn > 0 && i < size_t(fadeIn)) w *= half(double(i) / fadeIn);
    const size_t fromEnd = n - 1 - i;
    if (fadeOut > 0 && fromEnd < size_t(fadeOut)) w *= half(double(fromEnd) / fadeOut);
    return w;
}
}  // namespace

int SampleCount(float seconds, int sampleRate) {
    // The negated comparison also catches NaN, which must not reach the rounding below.
    if (!(seconds >= 0.f) || sampleRate <= 0) {
        Log::Warning("Synth: invalid length " + std::to_string(seconds) + " s at " + std::to_string(sampleRate) +
                     " Hz; making an empty buffer");
        return 0;
    }
    return int(std::lround(double(seconds) * sampleRate));
}

// Twelve notes double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
float NoteHz(float midiNote) { return 440.f * std::exp2((midiNote - 69.f) / 12.f); }

Buffer Tone(Wave wave, Ramp hz, float seconds, int sampleRate) {
    Buffer out(SampleCount(seconds, sampleRate));
    Oscillator osc(wave);
    RampStepper f(hz, sampleRate);
    osc.Fill(out, f, sampleRate);
    return out;
}

Buffer Fm(Ramp carrierHz, float ratio, Ramp index, float seconds, int sampleRate) {
    Buffer out(SampleCount(seconds, sampleRate));
    FmOscillator osc(ratio);
    RampStepper f(carrierHz, sampleRate);
    RampStepper i(index, sampleRate);
    osc.Fill(out, f, i, sampleRate);
    return out;
}

Buffer NoiseBurst(NoiseColor color, float seconds, uint64_t seed, int sampleRate) {
    Buffer out(SampleCount(seconds, sampleRate));
    Noise noise(seed);
    if (color == NoiseColor::Pink)
        for (float& s : out) s = noise.Pink();
    else
        for (float& s : out) s = noise.White();
    return out;
}

void Shape(Buffer& b, const Adsr& env, float gate, int sampleRate) { env.Apply(b, gate, sampleRate); }

void Shape(Buffer& b, const Decay& env, int sampleRate) { env.Apply(b, sampleRate); }

void Filter(Buffer& b, FilterType type, Ramp cutoffHz, float q, int sampleRate) {
    Biquad f;
    RampStepper cutoff(cutoffHz, sampleRate);
    // A fixed cutoff needs its coefficients only once, so the per-sample loop below is kept for
    // real sweeps.
    if (cutoffHz.IsConstant()) {
        f.Set(type, cutoffHz.to, q, sampleRate);
        for (float& s : b) s = f.Process(s);
        return;
    }
    for (size_t i = 0; i < b.size(); ++i) {
        // Stepped for every sample, although the coefficients follow only on each 16th; stepping
        // inside the condition would make the sweep 16 times too slow. Index 0 meets the
        // condition, so the filter is set before its first sample.
        const float hz = cutoff.Next();
        if (i % kSweepStride == 0) f.Set(type, hz, q, sampleRate);
        b[i] = f.Process(b[i]);
    }
}

void OnePoleFilter(Buffer& b, FilterType type, float cutoffHz, int sampleRate) {
    OnePole f;
    f.Set(type, cutoffHz, sampleRate);
    for (float& s : b) s = f.Process(s);
}

void Gain(Buffer& b, float gain) {
    for (float& s : b) s *= gain;
}

void Saturate(Buffer& b, float drive) {
    // Zero would divide by zero below; NaN and negative drives leave the buffer as it is too.
    if (!(drive > 0.f)) return;
    // Dividing by drive restores the level of quiet samples and limits the output to 1 / drive: at
    // drive 2, 0.01 stays about 0.01 while 1.0 becomes 0.48.
    for (float& s : b) s = std::tanh(s * drive) / drive;
}

void FadeEdges(Buffer& b, float inSeconds, float outSeconds, int sampleRate) {
    if (b.empty() || sampleRate <= 0) return;
    const int fi = FadeSamples(inSeconds, sampleRate, b.size());
    const int fo = FadeSamples(outSeconds, sampleRate, b.size());
    for (size_t i = 0; i < b.size(); ++i) b[i] *= EdgeWeight(i, b.size(), fi, fo);
}

void RemoveDc(Buffer& b) {
    if (b.empty()) return;
    // Summed in double so that a long buffer does not lose small samples to float rounding.
    double sum = 0;
    for (float s : b) sum += s;
    const float mean = float(sum / double(b.size()));
    for (float& s : b) s -= mean;
}

void NormalizePeak(Buffer& b, float peak) {
    float top = 0.f;
    for (float s : b) top = std::max(top, std::fabs(s));
    // Near silence is left alone, as the division would blow it up or fail on zero.
    if (top <= 1e-9f) return;
    Gain(b, peak / top);
}

void MixInto(Buffer& into, const Buffer& part, float gain, float atSeconds, int sampleRate) {
    // A negative start is pulled to 0. With 100 samples in `into`, a 50-sample part starting at 80
    // grows it to 130, and samples 80 to 99 hold the sum of both.
    const int at = SampleCount(std::max(0.f, atSeconds), sampleRate);
    if (into.size() < size_t(at) + part.size()) into.resize(size_t(at) + part.size(), 0.f);
    for (size_t i = 0; i < part.size(); ++i) into[size_t(at) + i] += gain * part[i];
}

AudioClipPtr Render(std::string name, Buffer samples, const Finish& finish, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate > 0 ? sampleRate : kSampleRate;
    if (sampleRate <= 0) Log::Warning("Synth: clip '" + clip->name + "' has an invalid rate; using 44100 Hz");
    if (samples.empty()) {
        Log::Warning("Synth: clip '" + clip->name + "' rendered no samples; it will play silence");
        return clip;
    }
    // Must come before the sums below: a single NaN would spread through the mean into the whole
    // clip.
    size_t bad = 0;
    for (float& s : samples) {
        if (!std::isfinite(s)) {
            s = 0.f;
            ++bad;
        }
    }
    if (bad > 0)
        Log::Warning("Synth: clip '" + clip->name + "' had " + std::to_string(bad) + " non-finite samples, silenced");

    float peak = finish.peak;
    if (!(peak > 0.f && peak <= 1.f)) {
        Log::Warning("Synth: clip '" + clip->name + "' asks for peak " + std::to_string(peak) + "; using 0.8");
        peak = 0.8f;
    }

    // The mean is taken out in the shape of the fade window rather than as a flat offset, so
    // the first and last samples stay exactly zero and the clip still averages to zero.
    const size_t n = samples.size();
    const int fi = FadeSamples(finish.fadeIn, clip->sampleRate, n);
    const int fo = FadeSamples(finish.fadeOut, clip->sampleRate, n);
    double sum = 0, weights = 0;
    for (size_t i = 0; i < n; ++i) {
        const float w = EdgeWeight(i, n, fi, fo);
        samples[i] *= w;
        sum += samples[i];
        weights += w;
    }
    // Both weights of a two-sample clip are 0 when both fades are active, which leaves nothing to
    // divide by.
    if (weights > 0) {
        // Subtracting dc times each weight removes exactly `sum`. Faded samples 0, 0.5, 0.1, 0
        // with weights 0, 1, 1, 0 give dc 0.3 and become 0, 0.2, -0.2, 0.
        const double dc = sum / weights;
        for (size_t i = 0; i < n; ++i) samples[i] -= float(dc * EdgeWeight(i, n, fi, fo));
    }
    // Last, because taking out the mean shifts the peaks.
    NormalizePeak(samples, peak);
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace engine::synth
