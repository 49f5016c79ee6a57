/*
 * Draws seven animal faces, picked by PaintCritter. Each painter gathers head, ears or other limbs
 * into one list for DrawBody, which merges them so that a single outline runs round the whole
 * silhouette. The features go on afterwards, as the body fill would cover them, with Eyes and
 * Cheeks shared between faces and a faint gloss last.
 */
#include <cmath>

#include "game/art/Families.h"
#include "game/art/Marks.h"

using namespace engine;

// Animal faces (the d set): the ears, snouts and beaks make the silhouettes.
namespace {
const Color kInk{40, 24, 30, 255};
// Partly transparent, so the face colour shows through the blush.
const Color kCheek{255, 120, 140, 150};

// The white glint sits up and to the left, towards the light, and scales with the eye: for size 6
// it is moved by (-1.8, -2.1) with a radius of about 2.3.
void Eyes(Painter& p, Vec2 l, Vec2 r, float size) {
    for (Vec2 e : {l, r}) {
        p.Fill(Shape::Circle(e, size), kInk);
        p.Fill(Shape::Circle(e + Vec2{-size * 0.3f, -size * 0.35f}, size * 0.38f), Color::White());
    }
}

void Cheeks(Painter& p, Vec2 l, Vec2 r) {
    p.Fill(Shape::Ellipse(l, 7.f, 4.5f), kCheek);
    p.Fill(Shape::Ellipse(r, 7.f, 4.5f), kCheek);
}

void Cat(Painter& p) {
    Color orange{255, 152, 48, 255};
    Tone t = ToneOf(orange);
    Shape head = Shape::Ellipse({64, 72}, 46.f, 40.f);
    // Inset and grown by the same 5 units, which rounds the ear's tip without making it larger.
    // The ear's base overlaps the head, so no gap opens between them.
    Shape earL = Shape::Polygon(InsetPolygon({{22, 60}, {28, 12}, {60, 38}}, 5.f)).Grown(5.f);
    Shape earR = Shape::Polygon(InsetPolygon({{106, 60}, {100, 12}, {68, 38}}, 5.f)).Grown(5.f);
    Mask m = DrawBody(p, {head, earL, earR}, t);
    p.Fill(Shape::Polygon(InsetPolygon({{32, 48}, {34, 24}, {50, 38}}, 2.f)).Grown(2.f), Color{255, 180, 190, 255});
    p.Fill(Shape::Polygon(InsetPolygon({{96, 48}, {94, 24}, {78, 38}}, 2.f)).Grown(2.f), Color{255, 180, 190, 255});
    // The outer stripes lean inwards: dx = -10 runs from (54, 38) to (56, 50).
    for (float dx : {-10.f, 0.f, 10.f}) p.Fill(Shape::Capsule({64 + dx, 38}, {64 + dx * 0.8f, 50}, 5.f), t.line, 0.8f);
    Eyes(p, {46, 70}, {82, 70}, 6.5f);
    // Half a turn makes the triangle point down, as a nose.
    p.Fill(Shape::RegularPolygon({64, 82}, 5.f, 3, kPi), Color{230, 90, 110, 255});
    // Two whiskers a side that spread as they go out: on the left they run from (42, 83) to (20,
    // 78) and from (42, 90) to (20, 92).
    for (int s : {-1, 1})
        for (float dy : {-3.f, 4.f})
            p.Fill(Shape::Capsule({64.f + float(s) * 22.f, 86.f + dy}, {64.f + float(s) * 44.f, 84.f + dy * 2.f}, 2.f),
                   kInk);
    DrawGloss(p, m, {48, 52}, {14, 8}, 0.45f);
}

void Bear(Painter& p) {
    Color brown{168, 108, 58, 255};
    Tone t = ToneOf(brown);
    Shape head = Shape::Circle({64, 70}, 44.f);
    Mask m = DrawBody(p, {head, Shape::Circle({28, 32}, 17.f), Shape::Circle({100, 32}, 17.f)}, t);
    p.Fill(Shape::Circle({28, 32}, 9.f), Shade(brown, 0.35f));
    p.Fill(Shape::Circle({100, 32}, 9.f), Shade(brown, 0.35f));
    Ink(p, Shape::Ellipse({64, 86}, 20.f, 15.f), Color{236, 204, 160, 255}, t.line, 2.5f);
    p.Fill(Shape::Ellipse({64, 79}, 8.f, 5.5f), kInk);
    // The mouth forks at (64, 90), so it takes two strokes: the stem with the left branch, then
    // the right branch.
    p.Fill(Shape::Polyline({{64, 84}, {64, 90}, {58, 94}}, 2.5f), kInk);
    p.Fill(Shape::Polyline({{64, 90}, {70, 94}}, 2.5f), kInk);
    Eyes(p, {46, 64}, {82, 64}, 6.f);
    DrawGloss(p, m, {48, 48}, {14, 8}, 0.45f);
}

void Bunny(Painter& p) {
    Color white{246, 240, 246, 255};
    Tone t = ToneOf(white, 0.6f);
    // Purple tints replace the derived outline and shade, which would be plain greys for a base
    // this close to white.
    t.line = Color{120, 80, 120, 255};
    t.dark = Color{216, 200, 220, 255};
    Shape head = Shape::Ellipse({64, 82}, 40.f, 34.f);
    // The pivot is near the foot of the ear, so the tips swing apart while the feet stay on the
    // head.
    Shape earL = Shape::Ellipse({44, 36}, 11.f, 30.f).Rotated(-0.2f, {44, 60});
    Shape earR = Shape::Ellipse({84, 36}, 11.f, 30.f).Rotated(0.2f, {84, 60});
    Mask m = DrawBody(p, {head, earL, earR}, t);
    // The pink lining repeats the ear's angle and pivot; change one and the other must follow, or
    // the lining slides off centre.
    p.Fill(Shape::Ellipse({44, 38}, 5.f, 20.f).Rotated(-0.2f, {44, 60}), Color{255, 160, 190, 255});
    p.Fill(Shape::Ellipse({84, 38}, 5.f, 20.f).Rotated(0.2f, {84, 60}), Color{255, 160, 190, 255});
    Eyes(p, {48, 80}, {80, 80}, 6.f);
    Cheeks(p, {38, 92}, {90, 92});
    p.Fill(Shape::Ellipse({64, 90}, 5.f, 3.5f), Color{240, 110, 140, 255});
    Ink(p, Shape::Box({64, 101}, {7, 6}, 2.f), Color::White(), t.line, 2.5f);
    // Splits the white box into two teeth, and stops a unit short of its top and bottom edges.
    p.Fill(Shape::Capsule({64, 96}, {64, 106}, 1.5f), t.line);
    DrawGloss(p, m, {50, 66}, {14, 7}, 0.45f);
}

void Frog(Painter& p) {
    Color green{86, 196, 74, 255};
    Tone t = ToneOf(green);
    Shape head = Shape::Ellipse({64, 78}, 50.f, 34.f);
    // The eye bumps belong to the body, so they rise above the head as part of its outline; the
    // white eyeballs are painted inside them later.
    Shape eyeL = Shape::Circle({38, 44}, 18.f), eyeR = Shape::Circle({90, 44}, 18.f);
    Mask m = DrawBody(p, {head, eyeL, eyeR}, t);
    for (Vec2 e : {Vec2{38, 44}, Vec2{90, 44}}) {
        p.Fill(Shape::Circle(e, 12.f), Color::White());
        // Both pupils shift the same way, so the eyes look in one direction.
        p.Fill(Shape::Circle(e + Vec2{1, 2}, 7.f), kInk);
        p.Fill(Shape::Circle(e + Vec2{-2, -1}, 2.5f), Color::White());
    }
    // With y growing downwards these angles trace the lower part of the circle, a smile from about
    // (94, 81) through (64, 102) to (34, 81).
    p.Fill(Shape::Polyline(ArcPoints({64, 70}, 32.f, 0.35f, kPi - 0.35f, 20), 4.5f), t.line);
    Cheeks(p, {30, 84}, {98, 84});
    p.Fill(Shape::Circle({58, 68}, 2.f), t.line);
    p.Fill(Shape::Circle({70, 68}, 2.f), t.line);
    DrawGloss(p, m, {52, 62}, {16, 6}, 0.45f);
}

void Pig(Painter& p) {
    Color pink{255, 158, 178, 255};
    Tone t = ToneOf(pink);
    Shape head = Shape::Ellipse({64, 72}, 50.f, 40.f);
    Shape earL = Shape::Ellipse({28, 38}, 14.f, 10.f).Rotated(0.6f, {28, 38});
    Shape earR = Shape::Ellipse({100, 38}, 14.f, 10.f).Rotated(-0.6f, {100, 38});
    Mask m = DrawBody(p, {earL, earR, head}, t);
    Ink(p, Shape::Ellipse({64, 84}, 20.f, 14.f), Shade(pink, -0.15f), t.line, 3.f);
    // Nostrils 7 units either side of the snout's middle.
    p.Fill(Shape::Ellipse({57, 84}, 4.f, 6.f), Shade(pink, -0.6f));
    p.Fill(Shape::Ellipse({71, 84}, 4.f, 6.f), Shade(pink, -0.6f));
    Eyes(p, {44, 60}, {84, 60}, 6.f);
    DrawGloss(p, m, {46, 44}, {14, 8}, 0.45f);
}

void Penguin(Painter& p) {
    // A tall egg with flippers and feet: no ears at all, unlike the other faces.
    Tone black = ToneOf(Color{52, 60, 84, 255}, 0.6f);
    std::vector<Shape> parts{Shape::Ellipse({64, 64}, 38.f, 52.f),
                             Shape::Ellipse({26, 74}, 9.f, 22.f).Rotated(0.45f, {26, 74}),
                             Shape::Ellipse({102, 74}, 9.f, 22.f).Rotated(-0.45f, {102, 74})};
    Mask m = DrawBody(p, parts, black);
    // The clip keeps the white front off the dark outline. The belly and the two eye patches
    // overlap, so they read as one white area.
    p.PushClip(m);
    Shape belly = Shape::Ellipse({64, 74}, 28.f, 40.f);
    p.Fill(belly, Paint::Radial({58, 60}, 50.f, Color::White(), Color{214, 220, 236, 255}));
    p.Fill(Shape::Circle({50, 44}, 13.f), Color::White());
    p.Fill(Shape::Circle({78, 44}, 13.f), Color::White());
    p.PopClip();
    Eyes(p, {52, 46}, {76, 46}, 5.f);
    Shape beak = Shape::Polygon(InsetPolygon({{54, 56}, {74, 56}, {64, 70}}, 2.f)).Grown(2.f);
    Ink(p, beak, Color{255, 150, 30, 255}, Color{140, 60, 0, 255}, 2.5f);
    Cheeks(p, {42, 60}, {86, 60});
    // The feet are centred on y = 116, the body's lowest point, so half of each hangs below it;
    // they are drawn after the clip has been lifted.
    for (float x : {48.f, 80.f})
        Ink(p, Shape::Ellipse({x, 116}, 11.f, 5.f), Color{255, 150, 30, 255}, Color{140, 60, 0, 255}, 2.5f);
    DrawGloss(p, m, {48, 26}, {12, 7}, 0.5f);
}

void Chick(Painter& p) {
    Color yellow{255, 216, 44, 255};
    Tone t = ToneOf(yellow);
    // Three feathers, the outer two turned 0.4 radians away from the middle one to make a fan.
    std::vector<Shape> tuft{Shape::Teardrop({58, 26}, 6.f, 16.f).Rotated(-0.4f, {58, 26}),
                            Shape::Teardrop({66, 24}, 6.f, 18.f),
                            Shape::Teardrop({74, 26}, 6.f, 16.f).Rotated(0.4f, {74, 26})};
    // Tuft, head and wings share one list and so one outline.
    std::vector<Shape> parts = tuft;
    parts.push_back(Shape::Circle({64, 72}, 44.f));
    parts.push_back(Shape::Ellipse({22, 82}, 12.f, 18.f).Rotated(0.5f, {22, 82}));
    parts.push_back(Shape::Ellipse({106, 82}, 12.f, 18.f).Rotated(-0.5f, {106, 82}));
    Mask m = DrawBody(p, parts, t);
    Eyes(p, {48, 66}, {80, 66}, 6.f);
    Cheeks(p, {38, 80}, {90, 80});
    Shape beak = Shape::Polygon(InsetPolygon({{52, 76}, {76, 76}, {64, 94}}, 2.f)).Grown(2.f);
    Ink(p, beak, Color{255, 130, 30, 255}, Color{150, 60, 0, 255}, 3.f);
    // The line across the upper part of the beak parts it into two halves.
    p.Fill(Shape::Capsule({55, 79}, {73, 79}, 2.f), Color{150, 60, 0, 255});
    DrawGloss(p, m, {48, 50}, {14, 8}, 0.5f);
}
}  // namespace

void PaintCritter(Painter& p, int index) {
    switch (index) {
        case 0: return Cat(p);
        case 1: return Bear(p);
        case 2: return Bunny(p);
        case 3: return Frog(p);
        case 4: return Pig(p);
        case 5: return Penguin(p);
        // Index 6 and values outside 0..5 give the chick.
        default: return Chick(p);
    }
}
