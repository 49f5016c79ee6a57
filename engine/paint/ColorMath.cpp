/*
 * Blends and converts colours in float and rounds back to bytes at the end. Shade is a Mix towards
 * white or black that takes the target's alpha from the input.
 */
#include "engine/paint/ColorMath.h"

#include <cmath>

namespace engine {
namespace {
uint8_t ToByte(float v) { return uint8_t(Clamp(v, 0.f, 255.f) + 0.5f); }
}  // namespace

Color Mix(Color a, Color b, float t) {
    t = Clamp01(t);
    return {ToByte(Lerp(a.r, b.r, t)), ToByte(Lerp(a.g, b.g, t)), ToByte(Lerp(a.b, b.b, t)), ToByte(Lerp(a.a, b.a, t))};
}

Color Shade(Color c, float amount) {
    Color target = amount >= 0.f ? Color{255, 255, 255, c.a} : Color{0, 0, 0, c.a};
    return Mix(c, target, std::fabs(amount));
}

Color Hsv(float h, float s, float v, uint8_t alpha) {
    h = std::fmod(h, 360.f);
    // fmod keeps the sign, so -30 becomes 330 here.
    if (h < 0.f) h += 360.f;
    s = Clamp01(s);
    v = Clamp01(v);
    float c = v * s;
    // Hue 90 at full saturation and value gives c = 1, x = 0.5 and m = 0; sector 1 then yields
    // (128, 255, 0).
    float x = c * (1.f - std::fabs(std::fmod(h / 60.f, 2.f) - 1.f));
    float m = v - c;
    float r = 0, g = 0, b = 0;
    switch (int(h / 60.f)) {
        case 0:
            r = c;
            g = x;
            break;
        case 1:
            r = x;
            g = c;
            break;
        case 2:
            g = c;
            b = x;
            break;
        case 3:
            g = x;
            b = c;
            break;
        case 4:
            r = x;
            b = c;
            break;
        // Sector 5, and also 6 if rounding lifts the hue to exactly 360; x is 0 there, which gives
        // pure red.
        default:
            r = c;
            b = x;
            break;
    }
    return {ToByte((r + m) * 255.f), ToByte((g + m) * 255.f), ToByte((b + m) * 255.f), alpha};
}

float Luma(Color c) { return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.f; }

}  // namespace engine
