#pragma once
#include <span>
#include <vector>

// Measurements of finished sounds, for tests and the clip dump tool: levels, and a coarse
// spectrum to compare how bright or how alike two sounds are.
namespace engine::synth {

float Peak(std::span<const float> s);
float Mean(std::span<const float> s);
float Rms(std::span<const float> s);

// Power spectrum averaged over Hann-windowed frames of `frameSize` samples (a power of two),
// frameSize / 2 + 1 bins from 0 Hz to half the rate. A sound shorter than one frame is padded.
std::vector<float> AverageSpectrum(std::span<const float> s, int frameSize = 1024);

// Share of the power in `bands` bands spaced evenly in pitch from loHz to hiHz; sums to 1
// unless the sound is silent.
std::vector<float> BandProfile(std::span<const float> s, int sampleRate, int bands, float loHz, float hiHz);

// The power-weighted mean frequency: higher means brighter.
float SpectralCentroid(std::span<const float> s, int sampleRate);

}  // namespace engine::synth
