/*
 * Paints the special pieces from vector shapes at fixed coordinates around the middle of a
 * 128-unit square. The Paint functions layer from back to front (glow or shadow, bodies, surface
 * detail, shine), so a call moved earlier gets covered by what follows. The two stones share
 * RockBody and differ in outline, colour and seeds; the word pieces share WordTile. PaintWordHint
 * draws the closed tile inside a temporarily changed painter frame, and clips pushed here are
 * popped before the function ends, so the caller gets its Painter back with clip and frame as they
 * were.
 */
#include <cmath>

#include "game/art/Families.h"
#include "game/art/Marks.h"

using namespace engine;

// The pieces that are not ordinary: the three special gems (which glow a little so they
// stand out from any family), the two stones and the word gem.
namespace {

void Glow(Painter& p, Vec2 c, float r, Color color) {
    // The outer stop is the same colour at zero alpha, so the disc fades without drifting towards
    // another tint and shows no edge at radius r.
    p.Fill(Shape::Circle(c, r), Paint::Radial(c, r, color, color.WithAlpha(0)));
}

void Spark(Painter& p, Vec2 c, float size) {
    // Each later layer is smaller, so the earlier ones show as rims around it. Size 12 gives a
    // glow of 16.8, stars of 12 and 8.4 and a white core of 3.
    Glow(p, c, size * 1.4f, Color{255, 220, 90, 200});
    p.Fill(Shape::Star(c, size, size * 0.4f, 8), Color{255, 160, 30, 255});
    p.Fill(Shape::Star(c, size * 0.7f, size * 0.3f, 8, 0.3f), Color{255, 240, 120, 255});
    p.Fill(Shape::Circle(c, size * 0.25f), Color::White());
}

// A stony outline: a circle pushed in and out by noise.
std::vector<Vec2> Rock(Vec2 c, float r, int seed, float rough, float squash = 1.f) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 14; ++i) {
        float a = float(i) * 2.f * kPi / 14.f;
        // Jitter scales the radius, so roughness is relative to size: with r 46 and rough 0.1, a
        // jitter of 0.5 gives 48.3. Squash then flattens the height alone.
        float rr = r * (1.f + rough * Jitter(seed, i));
        pts.push_back(c + Vec2{std::cos(a) * rr, std::sin(a) * rr * squash});
    }
    return pts;
}

// Uses three noise streams: seed for x, seed + 1 for y and seed + 2 for size. Seeds less than
// three apart would share a stream; the callers' 4 and 9 use 4 to 6 and 9 to 11. Positions scatter
// over a square, so the clip is what keeps dots from landing outside the rock.
void Speckle(Painter& p, const Mask& m, int seed, Color dark, Color light) {
    p.PushClip(m);
    for (int i = 0; i < 22; ++i) {
        Vec2 at{64.f + Jitter(seed, i) * 46.f, 64.f + Jitter(seed + 1, i) * 46.f};
        // Indices divisible by three take the light colour: 0, 3 and so on up to 21, which makes 8
        // light dots against 14 dark.
        p.Fill(Shape::Circle(at, 1.5f + 1.2f * std::fabs(Jitter(seed + 2, i))), (i % 3) ? dark : light);
    }
    p.PopClip();
}

void RockBody(Painter& p, const std::vector<Vec2>& outline, Color base, int seed) {
    // Insetting by 6 and growing by the same 6 rounds the corners while the sides stay where the
    // outline put them. The two amounts must match or the rock changes size.
    Shape rock = Shape::Polygon(InsetPolygon(outline, 6.f)).Grown(6.f);
    Tone t = ToneOf(base, 0.6f);
    Mask m = DrawBody(p, {rock}, t);
    // Flat facets catching the light, and a crack.
    p.PushClip(m);
    p.Fill(Shape::Polygon({{30, 40}, {60, 24}, {74, 44}, {44, 60}}), Color{255, 255, 255, 50});
    p.Fill(Shape::Polygon({{70, 90}, {104, 70}, {110, 100}, {80, 116}}), Color{0, 0, 0, 45});
    p.PopClip();
    Speckle(p, m, seed, Shade(base, -0.35f), Shade(base, 0.35f));
    // The crack is painted after the speckles so no dot breaks it. It is not clipped, so its
    // points have to stay inside both stones' outlines.
    p.Fill(Shape::Polyline({{86, 34}, {78, 48}, {84, 58}, {74, 72}}, 3.f), Shade(base, -0.55f));
    DrawGloss(p, m, {46, 38}, {16, 9}, 0.35f);
}
}  // namespace

void PaintDynamite(Painter& p) {
    Color red{220, 40, 40, 255};
    Tone t = ToneOf(red);
    // The outer sticks pivot near their feet, so the tops lean and the bases stay put. The middle
    // stick is last in the list because the loop below paints in order and it has to overlap the
    // other two.
    std::vector<Shape> sticks{Shape::Box({42, 74}, {15, 38}, 8.f).Rotated(-0.12f, {42, 110}),
                              Shape::Box({86, 74}, {15, 38}, 8.f).Rotated(0.12f, {86, 110}),
                              Shape::Box({64, 70}, {16, 42}, 8.f)};
    // One shadow for the whole bundle, before the loop: a shadow per stick would fall on the
    // sticks already painted.
    DrawShadow(p, sticks);
    for (const Shape& s : sticks) {
        DrawOutline(p, {s}, t.line);
        Vec2 mn, mx;
        s.Bounds(mn, mx);
        // Each gradient is centred on its own stick's bounds, so both edges come out dark and the
        // stick looks round. The middle one spans x 48 to 80, giving cx 64 and a ramp over just
        // that width.
        float cx = (mn.x + mx.x) * 0.5f;
        p.Fill(s, Paint::Linear({cx - 16, 0}, {cx + 16, 0},
                                {{0.f, t.dark}, {0.3f, t.light}, {0.6f, t.base}, {1.f, t.dark}}));
    }
    // Paper caps on top of each stick.
    p.Fill(Shape::Ellipse({40, 39}, 12.f, 5.f).Rotated(-0.12f, {40, 39}), Color{250, 220, 180, 255});
    p.Fill(Shape::Ellipse({88, 39}, 12.f, 5.f).Rotated(0.12f, {88, 39}), Color{250, 220, 180, 255});
    p.Fill(Shape::Ellipse({64, 31}, 13.f, 5.f), Color{250, 220, 180, 255});
    // The band that holds the bundle.
    Shape band = Shape::Box({64, 82}, {50, 9}, 4.f);
    p.Fill(band.Grown(3.f), Color{40, 24, 20, 255});
    p.Fill(band, Paint::Linear({0, 73}, {0, 91}, Color{120, 90, 70, 255}, Color{60, 40, 30, 255}));
    p.Fill(Shape::Box({64, 82}, {8, 8}, 2.f), Color{230, 190, 60, 255});
    // Fuse from the middle stick, burning at its end.
    std::vector<Vec2> fuse{{64, 30}, {66, 22}, {76, 17}, {88, 20}, {96, 17}};
    // Two strokes along one path: the 6-wide dark line leaves a rim of 1.5 on each side of the
    // 3-wide light one.
    p.Fill(Shape::Polyline(fuse, 6.f), Color{60, 40, 30, 255});
    p.Fill(Shape::Polyline(fuse, 3.f), Color{200, 170, 120, 255});
    Spark(p, {98, 17}, 12.f);
    p.Gloss({58, 52}, {5, 14}, 0.6f);
}

void PaintSwirlLollipop(Painter& p) {
    Vec2 c{64, 52};
    Glow(p, c, 62.f, Color{255, 250, 200, 150});
    Shape stick = Shape::Capsule({64, 88}, {64, 116}, 11.f);
    Shape head = Shape::Circle(c, 42.f);
    DrawShadow(p, {head, stick});
    p.Fill(stick.Grown(3.f), Color{110, 100, 130, 255});
    p.Fill(stick, Paint::Linear({58, 0}, {70, 0}, Color::White(), Color{210, 206, 220, 255}));
    // The head hides the upper end of the stick, which starts at y 88 while the disc reaches down
    // to 94, so the stick has to be painted first.
    p.Fill(head.Grown(4.f), Color{90, 30, 110, 255});
    const Color bands[] = {{240, 50, 70, 255}, {255, 160, 30, 255}, {255, 226, 50, 255},
                           {70, 200, 90, 255}, {50, 140, 240, 255}, {170, 80, 230, 255}};
    p.PushClip(head);
    // Each band is a closed curved wedge: out from the centre along one spiral edge, then back in
    // along a second edge 1.05 radians further round. That is slightly more than a sixth of a turn
    // (1.047), so neighbours overlap and no gap shows between them. The arms run out to 48, past
    // the head's radius of 42, and the clip cuts them to its rim.
    for (int i = 0; i < 6; ++i) {
        std::vector<Vec2> arm{c};
        for (int k = 0; k <= 24; ++k) {
            float t = float(k) / 24.f;
            float a = float(i) * kPi / 3.f + t * 3.2f;
            arm.push_back(c + Vec2{std::cos(a), std::sin(a)} * (t * 48.f));
        }
        for (int k = 24; k >= 0; --k) {
            float t = float(k) / 24.f;
            float a = float(i) * kPi / 3.f + 1.05f + t * 3.2f;
            arm.push_back(c + Vec2{std::cos(a), std::sin(a)} * (t * 48.f));
        }
        p.Fill(Shape::Polygon(arm), bands[i]);
    }
    p.Fill(head, Paint::Radial(
                     c, 42.f, {{0.f, Color{255, 255, 255, 60}}, {0.7f, Color{0, 0, 0, 0}}, {1.f, Color{0, 0, 0, 70}}}));
    p.PopClip();
    p.Gloss({50, 34}, {16, 10}, 0.8f);
    DrawSparkle(p, {104, 18}, 10.f);
    DrawSparkle(p, {20, 86}, 8.f);
}

void PaintRocket(Painter& p) {
    Vec2 c{64, 64};
    float tilt = kPi * 0.25f;
    // The rocket is laid out upright and each part is turned 45 degrees about the centre, so the
    // coordinates below read as a vertical rocket. The sparkles skip this turn and are placed
    // directly in the picture.
    auto R = [&](const Shape& s) { return s.Rotated(tilt, c); };
    // Flame first: it sits behind the body.
    Shape flame = R(Shape::Teardrop({64, 106}, 10.f, 26.f).Rotated(kPi, {64, 106}));
    p.Fill(R(Shape::Teardrop({64, 104}, 14.f, 34.f).Rotated(kPi, {64, 104})), Color{255, 120, 20, 230});
    p.Fill(flame, Color{255, 230, 90, 255});
    Shape body = R(Shape::Box({64, 62}, {17, 32}, 14.f));
    Shape nose = R(Shape::Polygon(InsetPolygon({{47, 40}, {81, 40}, {64, 6}}, 3.f)).Grown(3.f));
    Shape finL = R(Shape::Polygon(InsetPolygon({{47, 70}, {30, 96}, {48, 92}}, 2.f)).Grown(2.f));
    Shape finR = R(Shape::Polygon(InsetPolygon({{81, 70}, {98, 96}, {80, 92}}, 2.f)).Grown(2.f));
    // The shadow is cast once for fins, body and nose together, which is why the DrawBody calls
    // below pass false.
    DrawShadow(p, {body, nose, finL, finR});
    Tone red = ToneOf(Color{230, 44, 56, 255});
    DrawBody(p, {finL, finR}, red, {4.f, false});
    Tone white{Color::White(), Color{236, 236, 246, 255}, Color{190, 190, 214, 255}, Color{60, 50, 90, 255}};
    Mask m = DrawBody(p, {body}, white, {4.f, false});
    p.PushClip(m);
    // The stripe is 40 wide against a body of 34 and lies where the lower corners curve in, so the
    // clip trims it to the hull.
    p.Fill(R(Shape::Box({64, 84}, {20, 5})), Color{60, 120, 230, 255});
    p.PopClip();
    DrawBody(p, {nose}, red, {4.f, false});
    Shape window = R(Shape::Circle({64, 56}, 9.f));
    p.Fill(window.Grown(4.f), Color{60, 50, 90, 255});
    p.Fill(window, Paint::Radial({66, 55}, 12.f, Color{180, 230, 255, 255}, Color{40, 110, 200, 255}));
    DrawSparkle(p, {22, 24}, 8.f);
    DrawSparkle(p, {108, 98}, 7.f);
}

// Before noise the outline is 92 wide and about 81 high. 11 seeds the outline and 4 the speckles.
void PaintStone(Painter& p) { RockBody(p, Rock({64, 66}, 46.f, 11, 0.1f, 0.88f), Color{150, 150, 160, 255}, 4); }

void PaintFixedStone(Painter& p) {
    // Blockier and darker than a loose stone, strapped with a steel band and bolted: it is
    // clearly going nowhere.
    RockBody(p, Rock({64, 64}, 50.f, 23, 0.06f, 0.95f), Color{104, 108, 130, 255}, 9);
    Paint steel = Paint::Linear(
        {0, 56}, {0, 80},
        {{0.f, Color{220, 226, 236, 255}}, {0.5f, Color{150, 158, 176, 255}}, {1.f, Color{90, 96, 112, 255}}});
    Shape band = Shape::Box({64, 68}, {56, 8}, 3.f);
    Shape strap = Shape::Box({64, 64}, {7, 50}, 3.f);
    // The strap goes before the band so that the band crosses on top. The bolts come last: three
    // sit along the band and two near the strap's ends.
    p.Fill(strap.Grown(3.f), Color{30, 32, 44, 255});
    p.Fill(strap, Paint::Linear({57, 0}, {71, 0}, Color{220, 226, 236, 255}, Color{100, 106, 120, 255}));
    p.Fill(band.Grown(3.f), Color{30, 32, 44, 255});
    p.Fill(band, steel);
    for (Vec2 c : {Vec2{20, 68}, Vec2{64, 68}, Vec2{108, 68}, Vec2{64, 22}, Vec2{64, 108}}) {
        p.Fill(Shape::Circle(c, 6.5f), Color{30, 32, 44, 255});
        p.Fill(Shape::Circle(c, 5.f),
               Paint::Radial(c - Vec2{2, 2}, 7.f, Color{250, 250, 255, 255}, Color{120, 126, 140, 255}));
        p.Fill(Shape::Capsule(c - Vec2{3.f, 3.f}, c + Vec2{3.f, 3.f}, 1.8f), Color{50, 52, 64, 255});
    }
}

namespace {
// Both word pieces use this one tile, so opening a word changes colours and mark but not the
// shape. The white inner line runs 10 units in from the edge on each side.
void WordTile(Painter& p, Tone t, bool drawShadow) {
    Shape tile = Shape::Box({64, 62}, {46, 48}, 16.f);
    BodyLook look;
    look.shadow = drawShadow;
    look.outline = 5.f;
    Mask m = DrawBody(p, {tile}, t, look);
    p.PushClip(m);
    p.Stroke(Shape::Box({64, 62}, {36, 38}, 10.f), 3.f, Color{255, 255, 255, 120});
    p.PopClip();
    DrawGloss(p, m, {50, 28}, {28, 9}, 0.55f);
}
}  // namespace

void PaintWordClosed(Painter& p) {
    Tone parchment = ToneOf(Color{252, 226, 160, 255});
    parchment.line = Color{150, 80, 20, 255};
    WordTile(p, parchment, true);
    MarkQuestion(p, {64, 62}, 64.f, 11.f, Color{130, 60, 210, 255}, Color{255, 255, 255, 255});
    DrawSparkle(p, {100, 22}, 9.f);
}

void PaintWordOpened(Painter& p) {
    // Opened: the tile turns gold and shines.
    Vec2 c{64, 62};
    Glow(p, c, 64.f, Color{255, 236, 120, 200});
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * kPi / 4.f + kPi / 8.f;
        // n is d turned by a quarter, which gives the wedge its width: 20 units at distance 64.
        // The tile painted afterwards covers about the first 50 units of each ray, leaving the
        // fading tips in view.
        Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        Shape ray = Shape::Polygon({c, c + d * 64.f + n * 10.f, c + d * 64.f - n * 10.f});
        p.Fill(ray, Paint::Radial(c, 64.f, Color{255, 255, 220, 230}, Color{255, 220, 90, 0}));
    }
    Tone gold = ToneOf(Color{255, 196, 40, 255});
    gold.line = Color{150, 80, 10, 255};
    WordTile(p, gold, true);
    MarkStar(p, c, 28.f, Color{255, 255, 255, 255}, Color{200, 110, 0, 255}, 4);
    DrawSparkle(p, {28, 26}, 9.f);
    DrawSparkle(p, {102, 96}, 8.f);
}

void PaintWordHint(Painter& p, float phase) {
    // The closed tile, slightly bigger and brighter at the height of each pulse, inside a
    // glow with sparkles that circle it.
    float pulse = 0.5f - 0.5f * std::cos(phase * 2.f * kPi);
    Vec2 c{64, 62};
    p.Fill(Shape::Circle(c, 64.f), Paint::Radial(c, 64.f,
                                                 {{0.f, Color{255, 255, 200, 255}},
                                                  {0.55f, Color{255, 230, 90, uint8_t(120 + 100 * pulse)}},
                                                  {1.f, Color{255, 200, 40, 0}}}));
    float scale = p.Scale(), k = 0.92f + 0.06f * pulse;
    Vec2 origin = p.Origin();
    // Shrinks the frame about c instead of the corner. With scale 1 and k 0.92, x 64 shrinks to
    // 58.88 and the origin moves by 5.12, which puts it back at 64.
    p.SetFrame(scale * k, origin + c * (scale * (1.f - k)));
    PaintWordClosed(p);
    // The old frame has to be restored before the sparkles, which are placed at full scale, and
    // for whatever the caller paints next.
    p.SetFrame(scale, origin);
    for (int i = 0; i < 3; ++i) {
        // Three sparkles a third of a turn apart make one full circuit as phase goes from 0 to 1,
        // so they too meet their starting places when it wraps.
        float a = phase * 2.f * kPi + float(i) * 2.f * kPi / 3.f;
        DrawSparkle(p, c + Vec2{std::cos(a) * 56.f, std::sin(a) * 54.f}, 7.f + 4.f * pulse);
    }
}
