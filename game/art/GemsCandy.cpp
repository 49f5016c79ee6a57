/*
 * Draws seven sweets, picked by PaintCandy. Each painter builds its outline from shapes, has
 * DrawBody paint it, and then adds marks and a gloss on top, using the returned mask to keep them
 * inside the body. Order matters, because later fills cover earlier ones.
 */
#include <cmath>

#include "game/art/Families.h"
#include "game/art/Marks.h"

using namespace engine;

// Sweets (the y set): bright, glossy, each with its own wrapper or shape. They share a board
// with the bakery set, so none of these outlines appears there.
namespace {

void WrappedBonbon(Painter& p) {  // blue, twisted wrapper ends, white stripes
    Color blue{52, 126, 240, 255};
    Tone t = ToneOf(blue);
    Tone wrap = ToneOf(Shade(blue, 0.35f));
    Shape left = Shape::Polygon({{40, 64}, {10, 38}, {18, 64}, {10, 90}}).Grown(3.f);
    Shape right = Shape::Polygon({{88, 64}, {118, 38}, {110, 64}, {118, 90}}).Grown(3.f);
    Shape body = Shape::Ellipse({64, 64}, 32.f, 28.f);
    // One shadow for the three parts together. The two DrawBody calls below switch theirs off, or
    // the middle would cast a shadow on the wrapper ends.
    DrawShadow(p, {left, right, body});
    DrawBody(p, {left, right}, wrap, {4.f, false});
    // Creases that fan outwards: for y = 50 the left one runs from (24, 58.4) to (14, 50), while
    // the middle one stays level.
    for (float y : {50.f, 64.f, 78.f}) {
        p.Fill(Shape::Capsule({24, 64 + (y - 64) * 0.4f}, {14, y}, 2.f), wrap.line, 0.6f);
        p.Fill(Shape::Capsule({104, 64 + (y - 64) * 0.4f}, {114, y}, 2.f), wrap.line, 0.6f);
    }
    Mask m = DrawBody(p, {body}, t, {4.f, false});
    MarkStripes(p, m, kPi * 0.3f, 16.f, 6.f, Color{255, 255, 255, 235});
    DrawGloss(p, m, {54, 48}, {16, 9}, 0.7f);
}

void JellyBean(Painter& p) {        // red kidney with pale speckles
    Color green{232, 44, 70, 255};  // cherry red
    std::vector<Vec2> pts;
    for (int i = 0; i < 80; ++i) {
        float a = float(i) * 2.f * kPi / 80.f;
        Vec2 q{std::cos(a) * 48.f, std::sin(a) * 30.f};
        // Negative y is the upper edge. At x = 0 the point rises only to -30 + 14 = -16, and the
        // dent has all but faded at the ends, where x is near 48.
        if (q.y < 0.f) q.y += 14.f * std::exp(-(q.x * q.x) / 500.f);  // the bean's dent
        pts.push_back(q);
    }
    // The bean is shaped around the origin first, so this turn pivots on its middle; the right end
    // tips up before the move to (64, 66).
    for (Vec2& q : pts) {
        float r = -0.35f;
        q = Vec2{q.x * std::cos(r) - q.y * std::sin(r), q.x * std::sin(r) + q.y * std::cos(r)} + Vec2{64, 66};
    }
    Mask m = DrawBody(p, {Shape::Polygon(pts)}, ToneOf(green));
    Color fleck{255, 226, 200, 255};
    for (Vec2 d : {Vec2{40, 74}, Vec2{58, 84}, Vec2{78, 66}, Vec2{92, 52}, Vec2{50, 62}, Vec2{72, 80}, Vec2{86, 72}})
        p.Fill(Shape::Circle(d, 3.5f), fleck);
    DrawGloss(p, m, {48, 58}, {20, 7}, 0.75f);
}

void Peppermint(Painter& p) {  // white disc, red pinwheel
    Color white{250, 246, 246, 255}, red{226, 30, 54, 255};
    Tone t = ToneOf(white, 0.7f);
    // The outline and shade come from red and a cool grey instead of the near-white base, to suit
    // the pinwheel.
    t.line = Shade(red, -0.55f);
    t.dark = Color{214, 206, 214, 255};
    Mask m = DrawBody(p, {Shape::Circle({64, 64}, 46.f)}, t);
    p.PushClip(m);
    for (int i = 0; i < 6; ++i) {
        // Each blade sweeps out from the centre along a curve and back along another.
        float a0 = float(i) * kPi / 3.f;
        // The outward edge bends through 0.9 radians, and the return edge is the same curve 0.5
        // radians further on. Blades start about 1.05 radians apart, so red and white come out
        // nearly equal. They reach radius 50, past the disc's 46, and the clip trims them.
        std::vector<Vec2> blade;
        for (int k = 0; k <= 12; ++k) {
            float f = float(k) / 12.f;
            blade.push_back(Vec2{64, 64} + Vec2{std::cos(a0 + f * 0.9f), std::sin(a0 + f * 0.9f)} * (f * 50.f));
        }
        for (int k = 12; k >= 0; --k) {
            float f = float(k) / 12.f;
            blade.push_back(Vec2{64, 64} +
                            Vec2{std::cos(a0 + 0.5f + f * 0.9f), std::sin(a0 + 0.5f + f * 0.9f)} * (f * 50.f));
        }
        p.Fill(Shape::Polygon(blade), red);
    }
    p.PopClip();
    // The hub hides the point where the six blades meet.
    p.Fill(Shape::Circle({64, 64}, 9.f), Color{255, 255, 255, 255});
    p.Stroke(Shape::Circle({64, 64}, 9.f), 2.5f, Color{190, 20, 40, 255});
    DrawGloss(p, m, {48, 42}, {20, 11}, 0.7f);
}

void Gumdrop(Painter& p) {  // orange dome with sugar crystals
    Color orange{255, 146, 32, 255};
    // Half a circle over the top, from (20, 80) to (108, 80); the two corners added next close the
    // flat base.
    std::vector<Vec2> dome = ArcPoints({64, 80}, 44.f, kPi, 2.f * kPi, 40);
    dome.push_back({110, 100});
    dome.push_back({18, 100});
    // Shrinking by 6 and growing by 6 again rounds the corners while keeping the size.
    Shape s = Shape::Polygon(InsetPolygon(dome, 6.f)).Grown(6.f);
    Mask m = DrawBody(p, {s}, ToneOf(orange));
    for (int i = 0; i < 16; ++i) {
        // A turn of about 137.5 degrees per crystal with a square-root radius spreads them evenly
        // instead of crowding the centre. The radius runs from about 6 to 33.5, and the 0.7
        // flattens the pattern to fit the low dome.
        float a = float(i) * 2.39996f;
        float r = 34.f * std::sqrt((float(i) + 0.5f) / 16.f);
        Vec2 at = Vec2{64, 74} + Vec2{std::cos(a) * r, std::sin(a) * r * 0.7f};
        p.Fill(Shape::RegularPolygon(at, 4.5f, 4, a), Color{255, 255, 255, 230});
    }
    DrawGloss(p, m, {50, 50}, {18, 9}, 0.75f);
}

void CandyHeart(Painter& p) {  // pink heart with a white inner line
    Color pink{255, 112, 168, 255};
    Mask m = DrawBody(p, {Shape::Heart({64, 66}, 50.f)}, ToneOf(pink));
    p.Stroke(Shape::Heart({64, 64}, 30.f), 6.f, Color{255, 255, 255, 240});
    DrawGloss(p, m, {40, 42}, {14, 10}, 0.75f);
}

void StarCandy(Painter& p) {  // yellow star, an orange button in the middle
    Color yellow{255, 208, 36, 255};
    Mask m = DrawBody(p, {Shape::Star({64, 68}, 58.f, 28.f, 5, 0.f, 8.f)}, ToneOf(yellow));
    MarkDot(p, {64, 70}, 13.f, Color{255, 130, 30, 255}, Color{160, 70, 0, 255});
    DrawGloss(p, m, {52, 44}, {12, 9}, 0.75f);
}

void CandyCane(Painter& p) {  // purple and white hook
    // The path climbs the stem, goes over the top from right to left and ends in a short tip at
    // (36, 62); a stroke 24 wide makes it the cane.
    std::vector<Vec2> pts{{80, 108}, {80, 50}};
    auto arc = ArcPoints({58, 48}, 22.f, 0.f, -kPi, 20);
    pts.insert(pts.end(), arc.begin(), arc.end());
    pts.push_back({36, 62});
    Shape cane = Shape::Polyline(pts, 24.f);
    Tone t = ToneOf(Color{248, 244, 252, 255}, 0.7f);
    t.line = Color{70, 30, 120, 255};
    t.dark = Color{210, 200, 230, 255};
    Mask m = DrawBody(p, {cane}, t);
    MarkStripes(p, m, -kPi * 0.25f, 17.f, 8.f, Color{146, 70, 220, 255});
    DrawGloss(p, m, {72, 70}, {5, 30}, 0.6f);
}
}  // namespace

void PaintCandy(Painter& p, int index) {
    switch (index) {
        case 0: return WrappedBonbon(p);
        case 1: return JellyBean(p);
        case 2: return Peppermint(p);
        case 3: return Gumdrop(p);
        case 4: return CandyHeart(p);
        case 5: return StarCandy(p);
        // Index 6, and any value outside 0..5, gives the cane.
        default: return CandyCane(p);
    }
}
