/*
 * Paints the seven sky gems, with PaintSky choosing one by index. The painters are independent of
 * each other and share just the Face helper and the drawing calls for bodies, tones and gloss. A
 * typical one builds a silhouette, lets DrawBody paint it, and uses the returned mask to keep
 * later detail or shine on the body. Rainbow and Planet depend most on paint order, because they
 * erase or repaint part of what is already there.
 */
#include <cmath>

#include "game/art/Families.h"
#include "game/art/Marks.h"

using namespace engine;

// Sun, moon and weather (the b set).
namespace {

void Face(Painter& p, Vec2 c, float spread, Color ink) {
    p.Fill(Shape::Circle(c + Vec2{-spread, 0}, 4.f), ink);
    p.Fill(Shape::Circle(c + Vec2{spread, 0}, 4.f), ink);
    // The arc runs from 0.4 to pi - 0.4 with y pointing down, so it passes below its centre and
    // reads as a smile. Its radius follows the eye spacing: a spread of 11 gives 6.6.
    p.Fill(Shape::Polyline(ArcPoints(c + Vec2{0, 2}, spread * 0.6f, 0.4f, kPi - 0.4f, 10), 3.5f), ink);
}

void Sun(Painter& p) {
    Color yellow{255, 196, 24, 255};
    Tone rays = ToneOf(Color{255, 150, 20, 255});
    Shape star = Shape::Star({64, 64}, 58.f, 38.f, 10, 0.f, 4.f);
    DrawShadow(p, {star});
    DrawBody(p, {star}, rays, {4.f, false});
    // The disc's radius of 34 stays within the star's inner radius of 38, so the rays show all
    // round it. The mask kept is the disc's, which ties the gloss to the face and not to the rays.
    Mask m = DrawBody(p, {Shape::Circle({64, 64}, 34.f)}, ToneOf(yellow), {4.f, false});
    Face(p, {64, 64}, 11.f, Color{150, 70, 0, 255});
    DrawGloss(p, m, {52, 50}, {12, 8}, 0.6f);
}

void Moon(Painter& p) {
    Color pale{255, 226, 90, 255};
    Shape moon = Shape::Polygon(CrescentPoints({60, 64}, 50.f, {84, 50}, 40.f, 48));
    Mask m = DrawBody(p, {moon}, ToneOf(pale, 0.65f));
    // Each crater is a dark disc with a smaller, lighter one shifted down and right, leaving a
    // thicker dark rim at the upper left: about 3.5 against 0.7 for radius 7. They are not
    // clipped, so they are placed clear of the bite. The nearest centre is 52 from the bite's
    // centre, whose radius is 40.
    for (auto [c, r] : {std::pair{Vec2{36, 70}, 7.f}, std::pair{Vec2{52, 96}, 5.f}, std::pair{Vec2{30, 48}, 4.f}}) {
        p.Fill(Shape::Circle(c, r), Shade(pale, -0.25f));
        p.Fill(Shape::Circle(c + Vec2{1, 1}, r * 0.7f), Shade(pale, -0.1f));
    }
    DrawGloss(p, m, {34, 36}, {9, 12}, 0.6f);
}

void Cloud(Painter& p) {
    Color white{236, 244, 255, 255};
    // The three puffs and the wide capsule that levels the base go to DrawBody in one list, so a
    // single mask covers the whole cloud.
    std::vector<Shape> parts{Shape::Circle({40, 72}, 22.f), Shape::Circle({62, 52}, 27.f),
                             Shape::Circle({90, 66}, 22.f), Shape::Capsule({36, 84}, {94, 84}, 30.f)};
    Tone t = ToneOf(white, 0.55f);
    t.line = Color{70, 100, 170, 255};
    t.dark = Color{190, 206, 236, 255};
    Mask m = DrawBody(p, parts, t);
    // Raindrops hang below: the cloud's mark.
    for (float x : {46.f, 64.f, 82.f})
        Ink(p, Shape::Teardrop({x, 110}, 5.f, 9.f), Color{70, 150, 255, 255}, t.line, 2.5f);
    Face(p, {64, 74}, 10.f, Color{70, 100, 170, 255});
    DrawGloss(p, m, {58, 40}, {14, 8}, 0.7f);
}

void Bolt(Painter& p) {
    Color amber{255, 150, 24, 255};
    std::vector<Vec2> bolt{{72, 8}, {30, 70}, {60, 70}, {46, 120}, {100, 50}, {68, 50}, {86, 8}};
    Mask m = DrawBody(p, {Shape::Polygon(InsetPolygon(bolt, 3.f)).Grown(3.f)}, ToneOf(amber));
    p.Fill(Shape::Polyline({{76, 18}, {46, 62}}, 5.f), Color{255, 244, 180, 255});
    DrawGloss(p, m, {64, 36}, {8, 14}, 0.5f);
}

void Raindrop(Painter& p) {
    Color blue{50, 146, 252, 255};
    Mask m = DrawBody(p, {Shape::Teardrop({64, 76}, 38.f, 68.f)}, ToneOf(blue));
    MarkRing(p, {64, 80}, 15.f, 6.f, Color{200, 236, 255, 255}, Color{10, 60, 140, 255});
    DrawGloss(p, m, {50, 62}, {8, 14}, 0.75f);
}

void Rainbow(Painter& p) {
    const Color bands[] = {
        {236, 50, 60, 255}, {255, 150, 30, 255}, {255, 220, 40, 255}, {70, 190, 80, 255}, {60, 130, 236, 255}};
    Vec2 c{64, 88};
    std::vector<Vec2> arch = ArcPoints(c, 54.f, kPi, 2.f * kPi, 40);
    auto inner = ArcPoints(c, 20.f, 2.f * kPi, kPi, 20);
    // The inner arc is generated from right to left, against the direction of the outer one, so
    // that joining them traces the band's edge without crossing itself.
    arch.insert(arch.end(), inner.begin(), inner.end());
    Shape whole = Shape::Polygon(InsetPolygon(arch, 2.f)).Grown(2.f);
    Shape cloudL = Shape::Circle({26, 92}, 16.f), cloudL2 = Shape::Circle({42, 98}, 12.f);
    Shape cloudR = Shape::Circle({102, 92}, 16.f), cloudR2 = Shape::Circle({86, 98}, 12.f);
    DrawShadow(p, {whole, cloudL, cloudR});
    p.Fill(whole.Grown(4.f), Color{60, 30, 90, 255});
    for (int i = 0; i < 5; ++i) {
        // Each ring is 6.8 wide and centred 3.4 inside r0, so the bands touch without gaps: the
        // first covers 54 to 47.2 and the last 26.8 to 20, matching the two arcs above.
        float r0 = 54.f - float(i) * 6.8f;
        p.Fill(Shape::Ring(c, r0 - 3.4f, 6.8f), bands[i]);
    }
    // The rings were painted as full circles; this wipes y 88 to 128, everything below their
    // centre. The clouds must come afterwards or they would be cut off too.
    p.Erase(Shape::Box({64, 108}, {64, 20}));
    Tone t = ToneOf(Color{248, 250, 255, 255}, 0.55f);
    t.line = Color{90, 100, 160, 255};
    t.dark = Color{200, 210, 236, 255};
    DrawBody(p, {cloudL, cloudL2}, t, {4.f, false});
    DrawBody(p, {cloudR, cloudR2}, t, {4.f, false});
    p.Gloss({44, 44}, {14, 6}, 0.5f);
}

void Planet(Painter& p) {
    Color violet{150, 84, 222, 255};
    Vec2 c{64, 64};
    Shape ball = Shape::Circle(c, 34.f);
    // The circle is flattened to 0.3 of its height before it is tilted; the other order would skew
    // it. The same -0.35 tilt is used for the stripes and the front clip, so the three have to
    // change together.
    Shape ring = Shape::Ring(c, 52.f, 9.f).Scaled(Vec2{1.f, 0.3f}, c).Rotated(-0.35f, c);
    DrawShadow(p, {ball, ring.Grown(2.f)});
    Tone rt = ToneOf(Color{255, 200, 110, 255});
    p.Fill(ring.Grown(3.f), rt.line);
    p.Fill(ring, Paint::Linear({10, 64}, {118, 64}, rt.light, rt.dark));
    Mask m = DrawBody(p, {ball}, ToneOf(violet), {4.f, false});
    p.PushClip(m);
    for (float y : {52.f, 72.f}) p.Fill(Shape::Box({64, y}, {40, 3.5f}).Rotated(-0.35f, c), Shade(violet, 0.3f));
    p.PopClip();
    // The front half of the ring passes over the planet.
    p.PushClip(Shape::Box({64, 96}, {64, 32}).Rotated(-0.35f, c));
    p.Fill(ring.Grown(3.f), rt.line);
    p.Fill(ring, Paint::Linear({10, 64}, {118, 64}, rt.light, rt.dark));
    p.PopClip();
    DrawGloss(p, m, {52, 46}, {11, 7}, 0.65f);
}
}  // namespace

// Index 6 and any value outside 0 to 5, negative ones included, end up as the planet.
void PaintSky(Painter& p, int index) {
    switch (index) {
        case 0: return Sun(p);
        case 1: return Moon(p);
        case 2: return Cloud(p);
        case 3: return Bolt(p);
        case 4: return Raindrop(p);
        case 5: return Rainbow(p);
        default: return Planet(p);
    }
}
