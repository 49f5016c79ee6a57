/*
 * Builds the common look of the pieces. DrawBody lays down shadow, outline, gradient fill and
 * inner shading in that order, then returns the body's mask for callers to clip marks and gloss
 * with. Shapes are measured in grid units but masks in pixels, so DrawInnerShading converts its
 * shift with Scale().
 */
#include "game/art/GemStyle.h"

#include <cmath>

using namespace engine;

Tone ToneOf(Color base, float outlineDarkness) {
    return {Shade(base, 0.45f), base, Shade(base, -0.32f), Shade(base, -outlineDarkness)};
}

Mask CoverAll(const Painter& p, const std::vector<Shape>& parts) {
    Mask m;
    for (const Shape& s : parts) m.Union(p.Cover(s));
    return m;
}

void DrawShadow(Painter& p, const std::vector<Shape>& parts, float grow) {
    Mask m;
    // Grown by the outline width and dropped 5 units, so the shadow still shows below the outline
    // that later covers most of it.
    for (const Shape& s : parts) m.Union(p.Cover(s.Grown(grow).Moved({0.f, 5.f})));
    p.ShadowMask(m, {0.f, 0.f}, 3.5f, Color{20, 10, 40, 80});
}

void DrawOutline(Painter& p, const std::vector<Shape>& parts, Color line, float width) {
    Mask m;
    for (const Shape& s : parts) m.Union(p.Cover(s.Grown(width)));
    p.FillMask(m, line);
}

void DrawInnerShading(Painter& p, const Mask& body, float shade, float light) {
    // Four grid units in pixels, and at least one, so the crescents survive on tiny pictures.
    int k = std::max(1, int(std::lround(4.f * p.Scale())));
    if (shade > 0.f) {
        Mask dark = body;
        // Taking away a copy moved up and left leaves a soft-edged crescent on the lower right.
        dark.Subtract(body.Moved(-k, -k).Blurred(float(k), p.Width(), p.Height()));
        p.FillMask(dark, Color{0, 0, 0, 255}, shade);
    }
    if (light > 0.f) {
        Mask lit = body;
        lit.Subtract(body.Moved(k, k).Blurred(float(k), p.Width(), p.Height()));
        p.FillMask(lit, Color{255, 255, 255, 255}, light);
    }
}

Mask DrawBody(Painter& p, const std::vector<Shape>& parts, const Tone& tone, const BodyLook& look) {
    if (look.shadow) DrawShadow(p, parts, look.outline);
    if (look.outline > 0.f) DrawOutline(p, parts, tone.line, look.outline);
    Mask body = CoverAll(p, parts);
    p.FillMask(body, Paint::Radial(look.light, {look.reach, look.reach},
                                   {{0.f, tone.light}, {0.45f, tone.base}, {1.f, tone.dark}}));
    DrawInnerShading(p, body, look.innerShade, look.innerLight);
    return body;
}

void DrawGloss(Painter& p, const Mask& body, Vec2 centre, Vec2 radii, float strength) {
    p.PushClip(body);
    p.Gloss(centre, radii, strength);
    p.PopClip();
}

void DrawSparkle(Painter& p, Vec2 c, float size, float strength, float turn) {
    Color w{255, 255, 255, uint8_t(Clamp01(strength) * 255.f)};
    p.Fill(Shape::Circle(c, size * 0.9f),
           Paint::Radial(c, size * 0.9f, w.WithAlpha(uint8_t(w.a * 0.5f)), w.WithAlpha(0)));
    const Shape star = Shape::Star(c, size, size * 0.18f, 4);
    p.Fill(turn == 0.f ? star : star.Rotated(turn, c), w);
}

std::vector<Vec2> CirclePoints(Vec2 c, float r, int n, float rot) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        // Starts at the top, since y grows downwards: with rot 0 and n = 4 the second point is on
        // the right.
        float a = -kPi * 0.5f + rot + float(i) * 2.f * kPi / float(n);
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return pts;
}

float Jitter(int seed, int i) {
    uint32_t h = uint32_t(seed) * 2654435761u ^ uint32_t(i) * 2246822519u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    h *= 3266489917u;
    h ^= h >> 16;
    // The low 16 bits, 0..65535, map onto -1..1.
    return float(h & 0xFFFF) / 32767.5f - 1.f;
}
