/*
 * Draws the four chocolates, picked by PaintChocolate. Each takes a tone from one of the colours
 * below, paints its body with DrawBody and then puts its moulding on top, with the gloss last so
 * that it lies over the decoration.
 */
#include <cmath>

#include "game/art/Families.h"
#include "game/art/Marks.h"

using namespace engine;

// Chocolates: milk, dark, white and ruby, each with its own moulding.
namespace {
const Color kMilk{150, 88, 48, 255}, kDark{78, 42, 26, 255}, kWhite{242, 226, 194, 255}, kRuby{214, 92, 128, 255};

void Tablet(Painter& p) {  // milk: a square bar of four pieces
    Tone t = ToneOf(kMilk);
    Shape bar = Shape::Box({64, 62}, {46, 46}, 12.f);
    Mask body = DrawBody(p, {bar}, t);
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: i = 1 is (85, 41), i = 2 is
        // (43, 83).
        Vec2 c{i % 2 ? 85.f : 43.f, i / 2 ? 83.f : 41.f};
        Shape piece = Shape::Box(c, {16, 16}, 5.f);
        p.Fill(piece.Grown(3.f), t.line, 0.8f);
        p.Fill(piece, Paint::Linear(c - Vec2{16, 16}, c + Vec2{16, 16}, Shade(kMilk, 0.25f), Shade(kMilk, -0.2f)));
        // This gradient runs from dark to light, against the light-to-dark one around it, so the
        // middle looks pressed in.
        p.Fill(Shape::Box(c, {10, 10}, 3.f),
               Paint::Linear(c - Vec2{10, 10}, c + Vec2{10, 10}, Shade(kMilk, -0.1f), Shade(kMilk, 0.15f)));
    }
    DrawGloss(p, body, {46, 28}, {30, 12}, 0.45f);
}

void Truffle(Painter& p) {  // dark: a round truffle under a zigzag drizzle
    Tone t = ToneOf(kDark, 0.55f);
    t.light = Shade(kDark, 0.3f);
    Mask body = DrawBody(p, {Shape::Circle({64, 64}, 47.f)}, t);
    p.PushClip(body);
    // The dark line lies 4 units lower and is wider than the cream one drawn over it, so it shows
    // as the drizzle's shadow. The clip trims line ends that would cross the truffle's edge.
    MarkZigzag(p, {18, 54}, {110, 54}, 4, 11.f, 8.f, Color{40, 20, 10, 200});
    MarkZigzag(p, {18, 50}, {110, 50}, 4, 11.f, 6.f, Color{236, 214, 180, 255});
    MarkZigzag(p, {24, 80}, {104, 80}, 3, 9.f, 6.f, Color{236, 214, 180, 255});
    p.PopClip();
    DrawGloss(p, body, {46, 34}, {22, 13}, 0.55f);
}

void HeartPraline(Painter& p) {  // white: a heart with a dark curl
    Tone t = ToneOf(kWhite, 0.7f);
    t.dark = Shade(kWhite, -0.22f);
    Mask body = DrawBody(p, {Shape::Heart({64, 66}, 49.f)}, t);
    MarkSwirl(p, {64, 60}, 20.f, 1.8f, 6.f, Color{90, 50, 30, 255});
    DrawGloss(p, body, {40, 36}, {16, 11}, 0.6f);
}

void Pyramid(Painter& p) {  // ruby: a rounded triangle with three bars
    Tone t = ToneOf(kRuby);
    Mask body = DrawBody(p, {Shape::RegularPolygon({64, 76}, 68.f, 3, 0.f, 14.f)}, t);
    for (int i = 0; i < 3; ++i) {
        // The bars widen with the triangle: half lengths 9, 20 and 31 at y = 60, 77 and 94.
        float y = 60.f + float(i) * 17.f, half = 9.f + float(i) * 11.f;
        p.Fill(Shape::Capsule({64 - half, y}, {64 + half, y}, 9.f), Color{110, 40, 60, 255});
        // A thinner, paler bar set 1.5 higher leaves a dark rim, thicker below, so the bar looks
        // raised.
        p.Fill(Shape::Capsule({64 - half, y - 1.5f}, {64 + half, y - 1.5f}, 5.f), Shade(kRuby, 0.5f));
    }
    DrawGloss(p, body, {54, 40}, {12, 10}, 0.55f);
}
}  // namespace

void PaintChocolate(Painter& p, int index) {
    switch (index) {
        case 0: return Tablet(p);
        case 1: return Truffle(p);
        case 2: return HeartPraline(p);
        // Index 3 and any value outside 0..2 end here.
        default: return Pyramid(p);
    }
}
