/*
 * Paints seven gems from flat polygons, most of them lit by FacetLight. Faceted does the general
 * cut: Every picks corners from an outline, ScaledAbout shrinks them into inner rings, and
 * matching indexes join up as facets around a table. Five gems feed it an outline, while
 * EmeraldCut and Brilliant place their own polygons. Facets are drawn between pushing and popping
 * a clip to the body, and the sparkle comes last, outside that clip.
 */
#include <cmath>

#include "game/art/Families.h"
#include "game/art/Marks.h"

using namespace engine;

// Cut gemstones: facets shaded by the direction they face, so every cut catches the light
// in its own pattern.
namespace {

float FacetLight(Vec2 centre, Vec2 at) {
    Vec2 d = at - centre;
    float len = d.Length();
    if (len < 1e-3f) return 0.5f;
    // Light from the upper left.
    return 0.5f + 0.5f * ((d.x / len) * -0.6f + (d.y / len) * -0.8f);
}

std::vector<Vec2> ScaledAbout(const std::vector<Vec2>& pts, Vec2 c, float k) {
    std::vector<Vec2> out;
    // Order is kept, so an index lies on the same ray from c in each ring; Faceted relies on that
    // to pair corners.
    for (Vec2 p : pts) out.push_back(c + (p - c) * k);
    return out;
}

std::vector<Vec2> Every(const std::vector<Vec2>& pts, int count) {
    std::vector<Vec2> out;
    // Picks by index, not by distance along the outline: 16 from 64 takes points 0, 4, 8 and so
    // on. pts must not be empty, and a count above its size repeats points.
    for (int i = 0; i < count; ++i) out.push_back(pts[size_t(i) * pts.size() / size_t(count)]);
    return out;
}

// Outline polygon -> crown facets (two rings) and a table.
void Faceted(Painter& p, const std::vector<Vec2>& outline, Vec2 c, Color color, int facets, float table) {
    Tone t = ToneOf(color, 0.6f);
    Shape outer = Shape::Polygon(outline).Grown(1.5f);
    Mask body = DrawBody(p, {outer}, t, {4.f, true, {40, 32}, 100.f, 0.2f, 0.f});
    std::vector<Vec2> o = Every(outline, facets);
    std::vector<Vec2> m = ScaledAbout(o, c, (1.f + table) * 0.5f);
    std::vector<Vec2> in = ScaledAbout(o, c, table);
    // Facets are straight chords between the picked corners and can stray outside a curved
    // outline, as at the heart's notch, so the body clips them.
    p.PushClip(body);
    for (int i = 0; i < facets; ++i) {
        int j = (i + 1) % facets;
        float l1 = FacetLight(c, (o[size_t(i)] + o[size_t(j)]) * 0.5f);
        float l2 = FacetLight(c, (m[size_t(i)] + m[size_t(j)]) * 0.5f);
        // Neighbours alternate, and the inner ring goes opposite to the outer. At light 0.5 an
        // even facet mixes 0.35 outside and 0.7 inside, an odd one 0.55 and 0.5. An odd number of
        // facets would put two alike side by side at the end.
        float alt = (i % 2) ? 0.1f : -0.1f;
        p.Fill(Shape::Polygon({o[size_t(i)], o[size_t(j)], m[size_t(j)], m[size_t(i)]}),
               Mix(t.dark, t.light, Clamp01(l1 * 0.9f + alt)));
        p.Fill(Shape::Polygon({m[size_t(i)], m[size_t(j)], in[size_t(j)], in[size_t(i)]}),
               Mix(t.dark, t.light, Clamp01(0.25f + l2 * 0.7f - alt)));
        p.Fill(Shape::Capsule(o[size_t(i)], in[size_t(i)], 1.6f), Color{255, 255, 255, 90});
    }
    Shape tablePoly = Shape::Polygon(in);
    // The gradient runs from the first table corner to its mirror point across c; the kite's goes
    // from {64, 36} to {64, 92}.
    p.Fill(tablePoly, Paint::Linear(in[0], c + (c - in[0]), Shade(color, 0.55f), Shade(color, 0.15f)));
    p.Stroke(tablePoly, 2.f, Color{255, 255, 255, 150});
    p.PopClip();
    p.Stroke(outer, 2.f, Color{255, 255, 255, 60});
}

void Round(Painter& p) {  // ruby, round brilliant
    Faceted(p, CirclePoints({64, 64}, 48.f, 64), {64, 64}, Color{228, 36, 70, 255}, 16, 0.48f);
    DrawSparkle(p, {48, 46}, 12.f);
}

void Pear(Painter& p) {  // sapphire, pear
    Shape drop = Shape::Teardrop({64, 76}, 38.f, 64.f);
    Faceted(p, drop.ContourPoints()[0], {64, 72}, Color{40, 96, 228, 255}, 14, 0.45f);
    DrawSparkle(p, {52, 62}, 11.f);
}

void EmeraldCut(Painter& p) {  // emerald, octagon with step facets
    Color color{24, 176, 92, 255};
    Tone t = ToneOf(color, 0.6f);
    auto octagon = [](float hw, float hh, float cut) {
        Vec2 c{64, 64};
        return std::vector<Vec2>{c + Vec2{-hw + cut, -hh}, c + Vec2{hw - cut, -hh}, c + Vec2{hw, -hh + cut},
                                 c + Vec2{hw, hh - cut},   c + Vec2{hw - cut, hh},  c + Vec2{-hw + cut, hh},
                                 c + Vec2{-hw, hh - cut},  c + Vec2{-hw, -hh + cut}};
    };
    Shape outer = Shape::Polygon(octagon(40, 50, 16)).Grown(1.5f);
    Mask body = DrawBody(p, {outer}, t, {4.f, true, {40, 32}, 100.f, 0.2f, 0.f});
    p.PushClip(body);
    for (int step = 0; step < 3; ++step) {
        // The corner cut shrinks along with the sides, so the steps stay parallel. They start at
        // 1, 0.8 and 0.6, and the last one ends at 0.4.
        float k = 1.f - float(step) * 0.2f;
        auto ring = octagon(40 * k, 50 * k, 16 * k);
        for (size_t i = 0; i < 8; ++i) {
            size_t j = (i + 1) % 8;
            auto inner = octagon(40 * (k - 0.2f), 50 * (k - 0.2f), 16 * (k - 0.2f));
            float l = FacetLight({64, 64}, (ring[i] + ring[j]) * 0.5f);
            p.Fill(Shape::Polygon({ring[i], ring[j], inner[j], inner[i]}),
                   Mix(t.dark, t.light, Clamp01(l * 0.8f + float(step) * 0.1f)));
        }
    }
    // With a half height of 26 the table covers part of the last step, whose inner edge is at 20.
    auto table = octagon(16, 26, 6.f);
    p.Fill(Shape::Polygon(table), Paint::Linear({50, 38}, {78, 90}, Shade(color, 0.5f), Shade(color, 0.1f)));
    p.Stroke(Shape::Polygon(table), 2.f, Color{255, 255, 255, 150});
    p.PopClip();
    DrawSparkle(p, {50, 40}, 11.f);
}

void Brilliant(Painter& p) {  // topaz, the classic diamond profile
    Color color{255, 196, 30, 255};
    Tone t = ToneOf(color, 0.62f);
    std::vector<Vec2> outline{{20, 50}, {42, 26}, {86, 26}, {108, 50}, {64, 110}};
    Shape outer = Shape::Polygon(outline).Grown(2.f);
    Mask body = DrawBody(p, {outer}, t, {4.f, true, {40, 32}, 100.f, 0.2f, 0.f});
    p.PushClip(body);
    // Crown: three triangles along the girdle.
    Vec2 g0{20, 50}, g1{50, 50}, g2{78, 50}, g3{108, 50};
    // Three quads share the corners g0 to g3 and fill the space from y 26 to y 50; the small
    // triangle then goes on top of the middle one.
    p.Fill(Shape::Polygon({{42, 26}, {56, 26}, g1, g0}), t.light);
    p.Fill(Shape::Polygon({{56, 26}, {72, 26}, g2, g1}), Shade(color, 0.3f));
    p.Fill(Shape::Polygon({{72, 26}, {86, 26}, g3, g2}), t.base);
    p.Fill(Shape::Polygon({{56, 26}, {72, 26}, {64, 40}}), Shade(color, 0.65f));
    // Pavilion: fans from the girdle to the point.
    Vec2 tip{64, 110};
    p.Fill(Shape::Polygon({g0, g1, tip}), Shade(color, 0.1f));
    p.Fill(Shape::Polygon({g1, g2, tip}), Shade(color, -0.15f));
    p.Fill(Shape::Polygon({g2, g3, tip}), t.dark);
    for (Vec2 a : {g1, g2}) p.Fill(Shape::Capsule(a, tip, 1.6f), Color{255, 255, 255, 110});
    p.Fill(Shape::Capsule(g0, g3, 2.f), Color{255, 255, 255, 130});
    p.PopClip();
    DrawSparkle(p, {46, 36}, 11.f);
}

void HeartCut(Painter& p) {  // amethyst, heart
    Shape heart = Shape::Heart({64, 66}, 50.f);
    Faceted(p, heart.ContourPoints()[0], {64, 64}, Color{160, 64, 222, 255}, 18, 0.45f);
    DrawSparkle(p, {46, 46}, 11.f);
}

void Trillion(Painter& p) {  // citrine, rounded triangle standing on its point
    Shape tri = Shape::RegularPolygon({64, 56}, 60.f, 3, kPi, 10.f);
    std::vector<Vec2> outline;
    // Sample the rounded triangle by casting rays from its centre.
    for (int i = 0; i < 60; ++i) {
        float a = -kPi * 0.5f + float(i) * 2.f * kPi / 60.f;
        Vec2 dir{std::cos(a), std::sin(a)};
        // Bisection: lo stays inside the shape and hi outside, which holds because the centre is
        // inside and 70 is beyond the corner radius of 60. Twenty halvings shrink the gap to under
        // 0.0001.
        float lo = 0.f, hi = 70.f;
        for (int k = 0; k < 20; ++k) {
            float mid = (lo + hi) * 0.5f;
            (tri.Distance(Vec2{64, 56} + dir * mid) < 0.f ? lo : hi) = mid;
        }
        outline.push_back(Vec2{64, 56} + dir * lo);
    }
    Faceted(p, outline, {64, 56}, Color{255, 124, 24, 255}, 12, 0.42f);
    DrawSparkle(p, {50, 40}, 10.f);
}

void Kite(Painter& p) {  // aquamarine, a tall rhombus with a star table
    Color color{80, 214, 236, 255};
    std::vector<Vec2> corners{{64, 8}, {108, 64}, {64, 120}, {20, 64}};
    std::vector<Vec2> outline;
    // Each edge gives its start and two points along it; its end belongs to the next edge. That
    // makes 12, the same as the facet count below, so Every keeps them all and no corner is cut
    // off.
    for (size_t i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) outline.push_back(Vec2::Lerp(corners[i], corners[(i + 1) % 4], float(k) / 3.f));
    Faceted(p, outline, {64, 64}, color, 12, 0.5f);
    MarkStar(p, {64, 64}, 17.f, Color{255, 255, 255, 235}, Color{30, 120, 150, 255}, 6);
    DrawSparkle(p, {46, 42}, 10.f);
}
}  // namespace

void PaintJewel(Painter& p, int index) {
    switch (index) {
        case 0: return Round(p);
        case 1: return Pear(p);
        case 2: return EmeraldCut(p);
        case 3: return Brilliant(p);
        case 4: return HeartCut(p);
        case 5: return Trillion(p);
        default: return Kite(p);
    }
}
