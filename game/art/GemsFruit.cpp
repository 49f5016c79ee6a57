/*
 * Paints seven fruits in layers from back to front, so the order of the calls decides what covers
 * what. Most start with DrawBody and pass the mask it returns to DrawGloss as the last step; the
 * grapes instead shade each berry by itself. Leaf is shared by the apple, the grapes and the
 * cherries. PaintFruit maps an index to a painter.
 */
#include <cmath>

#include "game/art/Families.h"
#include "game/art/Marks.h"

using namespace engine;

// Fruit (the z set): juicy, each with its stem, leaf, seeds or rind.
namespace {
const Color kLeaf{70, 176, 60, 255}, kStem{110, 70, 40, 255};

void Leaf(Painter& p, Vec2 base, float angle, float len) {
    Vec2 dir{std::cos(angle), std::sin(angle)};
    // base is the end that touches the stem, not the middle. The apple's leaf, with base {66, 24},
    // angle -0.5 and len 30, has its tip near {92, 10}.
    Vec2 mid = base + dir * (len * 0.5f);
    Shape leaf = Shape::Ellipse(mid, len * 0.5f, len * 0.22f).Rotated(angle, mid);
    Ink(p, leaf, kLeaf, Shade(kLeaf, -0.6f), 3.f);
    p.Fill(Shape::Capsule(base + dir * 3.f, base + dir * (len * 0.85f), 2.f), Shade(kLeaf, 0.4f));
}

void Apple(Painter& p) {
    Color red{226, 38, 48, 255};
    std::vector<Shape> parts{Shape::Circle({48, 70}, 36.f), Shape::Circle({80, 70}, 36.f),
                             Shape::Circle({64, 84}, 30.f)};
    Mask m = DrawBody(p, parts, ToneOf(red));
    p.Fill(Shape::Ellipse({64, 38}, 10.f, 5.f), Shade(red, -0.5f), 0.7f);
    p.Fill(Shape::Polyline({{64, 40}, {62, 26}, {66, 16}}, 6.f), kStem);
    Leaf(p, {66, 24}, -0.5f, 30.f);
    DrawGloss(p, m, {44, 56}, {11, 16}, 0.7f);
}

void OrangeSlice(Painter& p) {
    Color rind{255, 140, 20, 255};
    Mask m = DrawBody(p, {Shape::Circle({64, 64}, 48.f)}, ToneOf(rind));
    p.Fill(Shape::Circle({64, 64}, 40.f), Color{255, 244, 214, 255});
    for (int i = 0; i < 8; ++i) {
        // Segments are about 0.785 radians apart and span 0.6, which leaves a pale gap of about
        // 0.185 between neighbours.
        float a = float(i) * kPi / 4.f + kPi / 8.f;
        std::vector<Vec2> seg{Vec2{64, 64} + Vec2{std::cos(a), std::sin(a)} * 5.f};
        auto arc = ArcPoints({64, 64}, 35.f, a - 0.3f, a + 0.3f, 8);
        for (Vec2& q : arc) seg.push_back(q);
        Shape s = Shape::Polygon(InsetPolygon(seg, 3.f)).Grown(3.f);
        p.Fill(s, Paint::Radial({64, 64}, 36.f, Color{255, 196, 70, 255}, Color{255, 150, 30, 255}));
    }
    p.Fill(Shape::Circle({64, 64}, 5.f), Color{255, 244, 214, 255});
    DrawGloss(p, m, {46, 42}, {20, 10}, 0.55f);
}

void Banana(Painter& p) {
    Color yellow{255, 218, 56, 255};
    std::vector<Vec2> pts = CrescentPoints({64, 46}, 50.f, {64, 28}, 50.f, 40);
    // Shrinking by 2 and growing by 5 rounds the sharp crescent tips and makes the fruit 3 thicker
    // all round. The ridge and both end caps repeat this -0.25 turn about {64, 64}; change one
    // alone and they drift off the body.
    Shape banana = Shape::Polygon(InsetPolygon(pts, 2.f)).Grown(5.f).Rotated(-0.25f, {64, 64});
    Mask m = DrawBody(p, {banana}, ToneOf(yellow));
    // The clip holds the ridge inside the fruit and is popped before the end caps, which may stick
    // out past the edge.
    p.PushClip(m);
    p.Stroke(Shape::Polyline(ArcPoints({64, 38}, 50.f, kPi * 0.28f, kPi * 0.72f, 20), 0.f).Rotated(-0.25f, {64, 64}),
             3.f, Shade(yellow, -0.35f));
    p.PopClip();
    p.Fill(Shape::Circle({26, 68}, 6.f).Rotated(-0.25f, {64, 64}), Color{90, 60, 30, 255});
    p.Fill(Shape::Circle({102, 68}, 6.f).Rotated(-0.25f, {64, 64}), Color{120, 150, 40, 255});
    DrawGloss(p, m, {50, 92}, {18, 5}, 0.6f);
}

void Grapes(Painter& p) {
    Color purple{136, 62, 190, 255};
    std::vector<Shape> berries;
    const Vec2 at[] = {{40, 48}, {64, 46}, {88, 48}, {52, 68}, {76, 68}, {64, 90},
                       {40, 70}, {88, 70}, {64, 70}, {52, 88}, {76, 88}, {64, 108}};
    for (Vec2 c : at) berries.push_back(Shape::Circle(c, 14.f));
    DrawShadow(p, berries);
    Tone t = ToneOf(purple);
    DrawOutline(p, berries, t.line);
    // Back berries first so each one overlaps the one behind it.
    for (int i = 11; i >= 0; --i) {
        Shape b = berries[size_t(i)];
        Vec2 c = at[i];
        p.Fill(b, Paint::Radial(c - Vec2{5, 5}, {18, 18}, {{0.f, t.light}, {0.5f, t.base}, {1.f, t.dark}}));
        p.Stroke(b, 2.f, t.line, 0.6f);
        p.Fill(Shape::Circle(c - Vec2{5, 5}, 3.f), Color{255, 255, 255, 190});
    }
    p.Fill(Shape::Polyline({{64, 34}, {62, 20}, {68, 12}}, 6.f), kStem);
    Leaf(p, {64, 24}, -2.6f, 28.f);
}

void Strawberry(Painter& p) {
    Color red{236, 40, 66, 255};
    Shape berry = Shape::Teardrop({64, 52}, 40.f, 66.f).Rotated(kPi, {64, 52}).Scaled(Vec2{1.1f, 1.f}, {64, 64});
    Mask m = DrawBody(p, {berry}, ToneOf(red));
    for (int i = 0; i < 14; ++i) {
        float a = float(i) * 2.39996f;
        float r = 34.f * std::sqrt((float(i) + 0.5f) / 14.f);
        Vec2 c = Vec2{64, 70} + Vec2{std::cos(a) * r * 0.9f, std::sin(a) * r * 1.0f};
        // Distance is negative inside the berry, so a seed is dropped when it falls outside or
        // within 6 of the edge.
        if (berry.Distance(c) > -6.f) continue;
        p.Fill(Shape::Teardrop(c, 2.6f, 5.f), Color{255, 236, 120, 255});
    }
    Ink(p, Shape::Star({64, 26}, 22.f, 8.f, 6, 0.f, 2.f).Scaled(Vec2{1.2f, 0.6f}, {64, 26}), kLeaf, Shade(kLeaf, -0.6f),
        3.f);
    p.Fill(Shape::Capsule({64, 20}, {66, 8}, 5.f), kStem);
    DrawGloss(p, m, {46, 48}, {10, 12}, 0.6f);
}

void Cherries(Painter& p) {
    Color red{204, 18, 48, 255};
    Shape a = Shape::Circle({42, 86}, 24.f), b = Shape::Circle({88, 80}, 24.f);
    DrawShadow(p, {a, b});
    Tone t = ToneOf(red);
    p.Fill(Shape::Polyline({{42, 64}, {52, 38}, {72, 14}}, 8.f), Shade(kStem, -0.4f));
    p.Fill(Shape::Polyline({{88, 58}, {82, 36}, {72, 14}}, 8.f), Shade(kStem, -0.4f));
    p.Fill(Shape::Polyline({{42, 64}, {52, 38}, {72, 14}}, 4.f), Color{100, 150, 50, 255});
    p.Fill(Shape::Polyline({{88, 58}, {82, 36}, {72, 14}}, 4.f), Color{100, 150, 50, 255});
    Mask ma = DrawBody(p, {a}, t, {4.f, false});
    // The circles overlap slightly, with 46.4 between centres against radii of 24 each, so this
    // one lies in front.
    Mask mb = DrawBody(p, {b}, t, {4.f, false});
    Leaf(p, {72, 16}, -0.2f, 30.f);
    DrawGloss(p, ma, {34, 76}, {7, 9}, 0.8f);
    DrawGloss(p, mb, {80, 70}, {7, 9}, 0.8f);
}

void Watermelon(Painter& p) {
    std::vector<Vec2> half = ArcPoints({64, 40}, 56.f, 0.f, kPi, 40);
    Shape slice = Shape::Polygon(InsetPolygon(half, 5.f)).Grown(5.f);
    Tone rind = ToneOf(Color{60, 170, 70, 255});
    Mask m = DrawBody(p, {slice}, rind);
    // Three half discs nest from big to small. At the bottom their edges are at y 96, 90 and 85,
    // giving 6 of green rind and 5 of white.
    std::vector<Vec2> white = ArcPoints({64, 42}, 48.f, 0.f, kPi, 40);
    p.Fill(Shape::Polygon(InsetPolygon(white, 3.f)).Grown(3.f), Color{236, 250, 220, 255});
    std::vector<Vec2> flesh = ArcPoints({64, 42}, 43.f, 0.f, kPi, 40);
    p.Fill(Shape::Polygon(InsetPolygon(flesh, 3.f)).Grown(3.f),
           Paint::Radial({64, 40}, 50.f, Color{255, 110, 120, 255}, Color{236, 40, 70, 255}));
    for (Vec2 s : {Vec2{46, 56}, Vec2{64, 62}, Vec2{82, 56}, Vec2{56, 74}, Vec2{74, 74}})
        p.Fill(Shape::Teardrop(s, 3.2f, 7.f).Rotated(kPi, s), Color{40, 24, 20, 255});
    DrawGloss(p, m, {50, 48}, {22, 5}, 0.45f);
}
}  // namespace

void PaintFruit(Painter& p, int index) {
    switch (index) {
        case 0: return Apple(p);
        case 1: return OrangeSlice(p);
        case 2: return Banana(p);
        case 3: return Grapes(p);
        case 4: return Strawberry(p);
        case 5: return Cherries(p);
        default: return Watermelon(p);
    }
}
