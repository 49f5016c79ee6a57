#pragma once
#include <span>

namespace engine::synth {

// Attack rises linearly (a straight rise is the least clicky for the few milliseconds it
// lasts); decay and release fall on a curve that lands exactly on its target, so a note
// that has been released ends in true silence.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;

    // Level `t` seconds after the note started, for a note held `gate` seconds.
    float At(float t, float gate) const;
    // Time until the release has finished.
    float Length(float gate) const { return gate + release; }
    // Multiplies `samples` (starting at the note's start) by the envelope, stepping each
    // curve by multiplication rather than an exp per sample.
    void Apply(std::span<float> samples, float gate, int sampleRate) const;

private:
    float Held(float t) const;
};

// A pluck or a hit: a short linear rise, then halving every `halfLife` seconds.
struct Decay {
    float attack = 0.002f;
    float halfLife = 0.1f;

    float At(float t) const;
    void Apply(std::span<float> samples, int sampleRate) const;
};

}  // namespace engine::synth
