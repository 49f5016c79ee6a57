#pragma once

namespace engine::synth {

enum class RampShape { Linear, Exponential };

// A value that travels from `from` to `to` over `seconds` and then holds. Pitch and cutoff
// glides are exponential, so an octave takes the same time wherever it starts.
struct Ramp {
    float from = 0.f;
    float to = 0.f;
    float seconds = 0.f;
    RampShape shape = RampShape::Exponential;

    Ramp() = default;
    // A constant reads as a ramp that has already arrived, so every parameter can glide.
    Ramp(float value) : from(value), to(value) {}
    Ramp(float from, float to, float seconds, RampShape shape = RampShape::Exponential);

    float At(float t) const;
    bool IsConstant() const { return from == to || seconds <= 0.f; }
};

// Walks a ramp one sample at a time with a multiply (or add) instead of a pow per sample,
// which is what keeps start-up synthesis cheap.
class RampStepper {
public:
    RampStepper(const Ramp& ramp, int sampleRate);
    float Next() {
        const float out = float(value_);
        if (left_ > 0) {
            value_ = exponential_ ? value_ * step_ : value_ + step_;
            if (--left_ == 0) value_ = end_;
        }
        return out;
    }

private:
    double value_;
    double step_;
    double end_;
    long left_;
    bool exponential_;
};

}  // namespace engine::synth
