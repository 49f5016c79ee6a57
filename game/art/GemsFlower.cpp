/*
 * Paints seven flowers. Six go through Flower, which fuses a list of petals into one body and then
 * lines each petal; the lists come from Petals or, for the lily, from a loop of its own. The
 * hearts are drawn afterwards because the petals run in under them. The tulip is built separately
 * from stem, leaf and cup, back to front.
 */
#include <cmath>

#include "game/art/Families.h"
#include "game/art/Marks.h"

using namespace engine;

// Flowers (the a set): told apart by petal count and petal shape first, then by the heart
// of the flower.
namespace {

std::vector<Shape> Petals(Vec2 c, int count, float dist, float along, float across, float rot) {
    std::vector<Shape> out;
    for (int i = 0; i < count; ++i) {
        // Angle -pi/2 points up, since y grows downward. The same angle places the petal and turns
        // it, so its long axis points away from the centre. With count 4, dist 28 and rot pi/4 the
        // first petal sits near {84, 44}.
        float a = -kPi * 0.5f + rot + float(i) * 2.f * kPi / float(count);
        Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * dist;
        out.push_back(Shape::Ellipse(at, along, across).Rotated(a, at));
    }
    return out;
}

Mask Flower(Painter& p, const std::vector<Shape>& petals, Color color, Vec2 c) {
    Tone t = ToneOf(color);
    BodyLook look;
    look.light = c - Vec2{14, 16};
    look.reach = 70.f;
    Mask m = DrawBody(p, petals, t, look);
    // The petals share one body, so without these half-strength strokes they would run together
    // where they overlap.
    for (const Shape& s : petals) p.Stroke(s, 2.f, t.line, 0.5f);
    return m;
}

void FivePetal(Painter& p) {  // pink, round petals, yellow dot
    Vec2 c{64, 64};
    Flower(p, Petals(c, 5, 28.f, 22.f, 20.f, 0.f), Color{255, 120, 176, 255}, c);
    MarkDot(p, c, 15.f, Color{255, 214, 40, 255}, Color{170, 110, 0, 255});
}

void FourPetal(Painter& p) {  // red, four wide petals, white ring
    Vec2 c{64, 64};
    Flower(p, Petals(c, 4, 28.f, 27.f, 23.f, kPi * 0.25f), Color{232, 52, 56, 255}, c);
    MarkRing(p, c, 12.f, 7.f, Color{255, 255, 255, 255}, Color{120, 10, 20, 255});
    MarkDot(p, c, 6.f, Color{255, 214, 40, 255}, Color{120, 10, 20, 255});
}

void Daisy(Painter& p) {  // white, ten thin petals, big orange heart
    Vec2 c{64, 64};
    Flower(p, Petals(c, 10, 32.f, 22.f, 9.f, 0.f), Color{246, 246, 252, 255}, c);
    MarkDot(p, c, 18.f, Color{255, 170, 30, 255}, Color{150, 80, 0, 255});
    MarkDotRing(p, c, 10.f, 6, 2.2f, Color{200, 110, 0, 255}, Color{0, 0, 0, 0});
}

void Lily(Painter& p) {  // purple, six pointed petals, yellow star
    Vec2 c{64, 64};
    std::vector<Shape> petals;
    for (int i = 0; i < 6; ++i) {
        float a = float(i) * kPi / 3.f;
        // The petal is built above the centre and swung around c, not around itself, in 60 degree
        // steps.
        petals.push_back(Shape::Teardrop(c + Vec2{0, -16}, 15.f, 42.f).Rotated(a, c));
    }
    Flower(p, petals, Color{150, 80, 226, 255}, c);
    MarkStar(p, c, 17.f, Color{255, 226, 70, 255}, Color{120, 60, 0, 255}, 6);
}

void Sunflower(Painter& p) {  // yellow, many petals, a seeded brown heart
    Vec2 c{64, 64};
    Flower(p, Petals(c, 14, 38.f, 16.f, 8.f, 0.f), Color{255, 200, 24, 255}, c);
    Tone brown = ToneOf(Color{120, 70, 30, 255});
    Ink(p, Shape::Circle(c, 27.f), brown.base, brown.line, 3.f);
    for (int i = 0; i < 19; ++i) {
        // The square root spreads the seeds evenly over the area instead of crowding the middle.
        // Distances run from about 3.6 to 21.7, so a seed of radius 2.6 stays inside the heart of
        // 27.
        float a = float(i) * 2.39996f, r = 22.f * std::sqrt((float(i) + 0.5f) / 19.f);
        p.Fill(Shape::Circle(c + Vec2{std::cos(a), std::sin(a)} * r, 2.6f), Color{70, 36, 14, 255});
    }
    p.Fill(Shape::Circle(c - Vec2{8, 8}, 6.f), Color{255, 255, 255, 60});
}

void Tulip(Painter& p) {  // orange cup on a stem with a leaf
    Color orange{255, 112, 40, 255};
    Shape stem = Shape::Capsule({64, 80}, {64, 112}, 8.f);
    Shape leaf = Shape::Ellipse({80, 102}, 18.f, 7.f).Rotated(-0.8f, {80, 102});
    std::vector<Vec2> cup{{30, 30}, {46, 44}, {64, 22}, {82, 44}, {98, 30}, {100, 60}};
    // The arc takes over at {100, 60}, where the rim of the cup ends, and sweeps through the
    // bottom to the left side, so the outline stays one loop.
    auto bottom = ArcPoints({64, 60}, 36.f, 0.f, kPi, 20);
    cup.insert(cup.end(), bottom.begin(), bottom.end());
    // Shrinking and then growing by the same 4 rounds the corners at about the same size.
    Shape head = Shape::Polygon(InsetPolygon(cup, 4.f)).Grown(4.f);
    // The shadow of all three shapes goes down before the bodies, so it can't darken a part
    // already painted.
    DrawShadow(p, {stem, leaf, head});
    Tone green = ToneOf(Color{70, 170, 60, 255});
    DrawBody(p, {stem, leaf}, green, {4.f, false});
    Mask m = DrawBody(p, {head}, ToneOf(orange), {4.f, false});
    p.Fill(Shape::Polyline({{64, 30}, {60, 60}, {64, 92}}, 4.f), Shade(orange, -0.45f));
    p.Fill(Shape::Polyline({{46, 48}, {48, 74}}, 3.f), Shade(orange, -0.35f));
    p.Fill(Shape::Polyline({{82, 48}, {80, 74}}, 3.f), Shade(orange, -0.35f));
    DrawGloss(p, m, {44, 60}, {7, 14}, 0.6f);
}

void Trefoil(Painter& p) {  // blue, three petals, white cross
    Vec2 c{64, 66};
    Flower(p, Petals(c, 3, 28.f, 28.f, 25.f, 0.f), Color{60, 136, 240, 255}, c);
    MarkPlus(p, c, 10.f, 7.f, Color{255, 255, 255, 255}, Color{20, 50, 120, 255});
}
}  // namespace

void PaintFlower(Painter& p, int index) {
    switch (index) {
        case 0: return FivePetal(p);
        case 1: return FourPetal(p);
        case 2: return Daisy(p);
        case 3: return Lily(p);
        case 4: return Sunflower(p);
        case 5: return Tulip(p);
        default: return Trefoil(p);
    }
}
