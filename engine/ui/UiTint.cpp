/*
 * Blends a colour toward its own grey, then multiplies each channel; Then folds two tints into
 * one.
 */
#include "engine/ui/UiTint.h"

#include <cmath>

namespace engine {
namespace {
uint8_t Channel(float v) { return uint8_t(std::lround(Clamp(v, 0.f, 255.f))); }
}  // namespace

Color UiTint::Apply(Color c) const {
    if (IsIdentity()) return c;
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto mix = [&](float ch) { return Lerp(ch, grey, desaturate); };
    return {Channel(mix(c.r) * r), Channel(mix(c.g) * g), Channel(mix(c.b) * b), Channel(c.a * a)};
}

UiTint UiTint::Then(const UiTint& inner) const {
    // The shares of colour kept multiply: 0.5 over 0.5 keeps 0.25, so desaturate becomes 0.75.
    return {r * inner.r, g * inner.g, b * inner.b, a * inner.a, 1.f - (1.f - desaturate) * (1.f - inner.desaturate)};
}

}  // namespace engine
