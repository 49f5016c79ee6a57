#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Filter.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/Ramp.h"

// Building blocks for sound effects made in code: each source renders a buffer, each shaping
// step works on one in place, and Render turns the mix into a finished clip. Nothing here
// knows which effects the game has.
namespace engine::synth {

constexpr int kSampleRate = 44100;
using Buffer = std::vector<float>;

// Samples in `seconds`, rounded; a negative or invalid length gives none (with a warning).
int SampleCount(float seconds, int sampleRate = kSampleRate);
// Equal-tempered pitch of a MIDI note number (69 is A above middle C, 440 Hz); fractions bend.
float NoteHz(float midiNote);

// --- sources ---
Buffer Tone(Wave wave, Ramp hz, float seconds, int sampleRate = kSampleRate);
// Bell, glass and chime colours: `index` usually falls over the note, so the attack is bright
// and the tail mellow.
Buffer Fm(Ramp carrierHz, float ratio, Ramp index, float seconds, int sampleRate = kSampleRate);
enum class NoiseColor { White, Pink };
Buffer NoiseBurst(NoiseColor color, float seconds, uint64_t seed, int sampleRate = kSampleRate);

// --- shaping, in place ---
// Multiplies by the envelope; samples past its end become silence.
void Shape(Buffer& b, const Adsr& env, float gate, int sampleRate = kSampleRate);
void Shape(Buffer& b, const Decay& env, int sampleRate = kSampleRate);
// A swept cutoff is followed every few samples, fine enough to sound smooth.
void Filter(Buffer& b, FilterType type, Ramp cutoffHz, float q = kFlatQ, int sampleRate = kSampleRate);
void OnePoleFilter(Buffer& b, FilterType type, float cutoffHz, int sampleRate = kSampleRate);
void Gain(Buffer& b, float gain);
// Soft tanh rounding: adds warmth and tames peaks; unity gain for quiet samples.
void Saturate(Buffer& b, float drive);
// Raised-cosine fades so neither end starts or stops on a step.
void FadeEdges(Buffer& b, float inSeconds, float outSeconds, int sampleRate = kSampleRate);
void RemoveDc(Buffer& b);
// Scales so the largest magnitude is `peak`; silence stays silence.
void NormalizePeak(Buffer& b, float peak);

// --- mixing ---
// Adds `part` into `into` starting `atSeconds` in, growing `into` when the part runs past it.
void MixInto(Buffer& into, const Buffer& part, float gain = 1.f, float atSeconds = 0.f, int sampleRate = kSampleRate);

// Mastering applied to every finished clip.
struct Finish {
    float peak = 0.8f;
    float fadeIn = 0.002f;
    float fadeOut = 0.01f;
};

// Fades both ends, removes any DC without bringing back a step at the ends, normalises to
// `finish.peak` and wraps the result as a named clip. Non-finite samples become silence.
AudioClipPtr Render(std::string name, Buffer samples, const Finish& finish = {}, int sampleRate = kSampleRate);

}  // namespace engine::synth
