/*
 * Paints four donuts on one pixel layout centred near {64, 64}. Each painter lays down the dough,
 * then the glaze, then the decoration, and keeps the mask of the dough for the gloss at the end.
 * The three with a hole cut it after decorating, so no topping can cover it. PaintDonut picks the
 * painter from an index.
 */
#include <cmath>

#include "game/art/Families.h"
#include "game/art/Marks.h"

using namespace engine;

// Donuts: a baked body, a glossy icing and what is sprinkled on it.
namespace {
const Color kDough{226, 170, 98, 255};

// An icing blob whose edge wobbles like poured glaze.
Shape Icing(Vec2 c, float r, float wobble, int waves, float phase = 0.f) {
    std::vector<Vec2> pts;
    // waves must be a whole number, or the edge jumps where the last point meets the first.
    // RingDonut's 40 and 3 make the radius swing between 37 and 43.
    for (int i = 0; i < 96; ++i) {
        float a = float(i) * 2.f * kPi / 96.f;
        float rr = r + wobble * std::sin(a * float(waves) + phase);
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * rr);
    }
    return Shape::Polygon(pts);
}

void Hole(Painter& p, Vec2 c, float r, Color line) {
    // Erasing comes first because the outline and the soft rim have to survive on the cut edge.
    p.Erase(Shape::Circle(c, r));
    p.Stroke(Shape::Circle(c, r), 4.f, line);
    p.Fill(Shape::Ring(c, r + 3.f, 3.f), Color{0, 0, 0, 60});
}

void Glaze(Painter& p, const Shape& icing, Color color) {
    p.Shadow(icing, {0, 3}, 2.f, Color{60, 30, 0, 90});
    Tone t = ToneOf(color);
    p.Fill(icing, Paint::Radial({48, 40}, {80, 80}, {{0.f, t.light}, {0.5f, t.base}, {1.f, t.dark}}));
}

void RingDonut(Painter& p) {  // pink icing, rainbow sprinkles
    Tone dough = ToneOf(kDough);
    Mask body = DrawBody(p, {Shape::Circle({64, 64}, 48.f)}, dough);
    Glaze(p, Icing({64, 62}, 40.f, 3.f, 9), Color{255, 130, 180, 255});
    MarkSprinkles(
        p, {64, 62}, 34.f, 14, 3,
        {Color{255, 255, 255, 255}, Color{60, 160, 255, 255}, Color{255, 230, 60, 255}, Color{90, 210, 110, 255}});
    Hole(p, {64, 62}, 13.f, dough.line);
    DrawGloss(p, body, {44, 36}, {16, 9}, 0.55f);
}

void SquareDonut(Painter& p) {  // square, chocolate icing, white zigzag
    Tone dough = ToneOf(kDough);
    Mask body = DrawBody(p, {Shape::Box({64, 64}, {46, 46}, 20.f)}, dough);
    Glaze(p, Shape::Box({64, 62}, {38, 38}, 16.f), Color{112, 62, 36, 255});
    std::vector<Vec2> zig;
    // Even points sit at radius 22, odd ones at 31. Point 48 is even and lands back on point 0 at
    // {86, 62}, so the zigzag closes without a broken tooth.
    for (int i = 0; i <= 48; ++i) {
        float a = float(i) * 2.f * kPi / 48.f;
        float r = (i % 2) ? 31.f : 22.f;
        zig.push_back(Vec2{64, 62} + Vec2{std::cos(a), std::sin(a)} * r);
    }
    p.Fill(Shape::Polyline(zig, 4.5f, true), Color{255, 248, 235, 255});
    Hole(p, {64, 62}, 13.f, dough.line);
    DrawGloss(p, body, {42, 34}, {14, 8}, 0.5f);
}

void LongJohn(Painter& p) {  // a bar with vanilla icing and chocolate stripes
    Tone dough = ToneOf(kDough);
    Shape bar = Shape::Capsule({34, 88}, {94, 40}, 48.f);
    Mask body = DrawBody(p, {bar}, dough);
    Shape icing = Shape::Capsule({36, 84}, {92, 40}, 32.f).Moved({0, -3});
    Glaze(p, icing, Color{255, 224, 110, 255});
    // A mask of the icing alone keeps the stripes off the bare dough.
    Mask top = p.Cover(icing);
    MarkStripes(p, top, kPi * 0.25f + 0.3f, 15.f, 5.f, Color{110, 60, 30, 255});
    DrawGloss(p, body, {52, 46}, {22, 7}, 0.45f);
}

void StarDonut(Painter& p) {  // a six-point star with mint icing and white dots
    Tone dough = ToneOf(kDough);
    Mask body = DrawBody(p, {Shape::Star({64, 64}, 54.f, 38.f, 6, 0.f, 9.f)}, dough);
    Glaze(p, Shape::Star({64, 62}, 45.f, 32.f, 6, 0.f, 9.f), Color{110, 214, 200, 255});
    MarkDotRing(p, {64, 62}, 27.f, 6, 4.5f, Color{255, 255, 255, 255}, Color{40, 120, 110, 255});
    Hole(p, {64, 62}, 12.f, dough.line);
    DrawGloss(p, body, {44, 34}, {14, 9}, 0.5f);
}
}  // namespace

void PaintDonut(Painter& p, int index) {
    switch (index) {
        case 0: return RingDonut(p);
        case 1: return SquareDonut(p);
        case 2: return LongJohn(p);
        // Index 3 and out-of-range values, negative ones included, get the star.
        default: return StarDonut(p);
    }
}
