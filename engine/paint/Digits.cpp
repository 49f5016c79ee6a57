/*
 * Draws each character as up to seven capsules chosen by a bit mask, all sized in proportion to
 * the height. DrawDigits steps through fixed-width cells and returns what DigitsWidth computes, so
 * measuring and drawing agree.
 */
#include "engine/paint/Digits.h"

#include <cstdint>

namespace engine {
namespace {
// Segment bits: a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
uint8_t Segments(char c) {
    switch (c) {
        case '0': return 0b0111111;
        case '1': return 0b0000110;
        case '2': return 0b1011011;
        case '3': return 0b1001111;
        case '4': return 0b1100110;
        case '5': return 0b1101101;
        case '6': return 0b1111101;
        case '7': return 0b0000111;
        case '8': return 0b1111111;
        case '9': return 0b1101111;
        case '-': return 0b1000000;
        // Other characters, the space included, light nothing but still take up a cell.
        default: return 0;
    }
}
float Advance(float height) { return height * 0.72f; }
}  // namespace

float DigitsWidth(std::string_view text, float height) {
    // The gap after the last digit is left off: 0.72 - 0.55 = 0.17 of the height. Two digits at
    // height 100 measure 144 - 17 = 127.
    return text.empty() ? 0.f : Advance(height) * float(text.size()) - height * 0.17f;
}

float DrawDigits(Painter& p, std::string_view text, Vec2 topLeft, float height, const Paint& paint) {
    float t = height * 0.15f, w = height * 0.55f;
    float x = topLeft.x + t * 0.5f;
    for (char c : text) {
        uint8_t s = Segments(c);
        float top = topLeft.y + t * 0.5f, mid = topLeft.y + height * 0.5f, bot = topLeft.y + height - t * 0.5f;
        float l = x, r = x + w - t;
        // Shortens both ends of a segment so that neighbours do not share an end point.
        float gap = t * 0.35f;
        auto seg = [&](Vec2 a, Vec2 b) { p.Fill(Shape::Capsule(a, b, t), paint); };
        if (s & 1) seg({l + gap, top}, {r - gap, top});
        if (s & 2) seg({r, top + gap}, {r, mid - gap});
        if (s & 4) seg({r, mid + gap}, {r, bot - gap});
        if (s & 8) seg({l + gap, bot}, {r - gap, bot});
        if (s & 16) seg({l, mid + gap}, {l, bot - gap});
        if (s & 32) seg({l, top + gap}, {l, mid - gap});
        if (s & 64) seg({l + gap, mid}, {r - gap, mid});
        x += Advance(height);
    }
    return DigitsWidth(text, height);
}

}  // namespace engine
