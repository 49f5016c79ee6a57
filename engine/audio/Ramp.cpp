/*
 * Glides a value between two ends, either by formula for a given time or one sample at a time. The
 * constructor settles shape and length up front, because both paths divide by the start value in
 * an exponential glide.
 */
#include "engine/audio/Ramp.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine::synth {

Ramp::Ramp(float f, float t, float s, RampShape sh) : from(f), to(t), seconds(s), shape(sh) {
    if (shape == RampShape::Exponential && (from <= 0.f || to <= 0.f)) {
        Log::Warning("Ramp: an exponential glide needs positive ends (" + std::to_string(from) + " to " +
                     std::to_string(to) + "); gliding linearly instead");
        shape = RampShape::Linear;
    }
    // Written as a negated test so that NaN lands here too.
    if (!(seconds >= 0.f)) {
        Log::Warning("Ramp: negative or invalid glide time; jumping straight to the end value");
        seconds = 0.f;
    }
}

float Ramp::At(float t) const {
    if (IsConstant() || t >= seconds) return to;
    if (t <= 0.f) return from;
    const float x = t / seconds;
    if (shape == RampShape::Exponential) return from * std::pow(to / from, x);
    return from + (to - from) * x;
}

RampStepper::RampStepper(const Ramp& ramp, int sampleRate)
    : value_(ramp.from), step_(0.0), end_(ramp.to), left_(0), exponential_(ramp.shape == RampShape::Exponential) {
    if (ramp.IsConstant() || sampleRate <= 0) {
        value_ = ramp.to;
        return;
    }
    left_ = std::lround(double(ramp.seconds) * sampleRate);
    if (left_ <= 0) {
        value_ = ramp.to;
        return;
    }
    // The exponential step is the left_-th root of the whole ratio: 100 to 400 over 2 samples
    // multiplies by 2, giving 100, 200, 400.
    step_ = exponential_ ? std::pow(double(ramp.to) / ramp.from, 1.0 / double(left_))
                         : (double(ramp.to) - ramp.from) / double(left_);
}

}  // namespace engine::synth
