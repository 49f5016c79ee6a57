/*
 * Paints twelve gummies. Ten hand their shapes to Jelly, which draws shadow, outline and glowing
 * fill and returns one mask for the whole silhouette; the fried egg uses DrawBody and the
 * raspberry is shaded bead by bead. Where there is sugar, it is clipped to that mask and goes on
 * after faces and markings but before the gloss. PaintGummy selects by index.
 */
#include <cmath>

#include "game/art/Families.h"
#include "game/art/Marks.h"

using namespace engine;

// Gummies: translucent jelly with a bright core, a deep edge and a dusting of sugar.
// gummyOne..gummyFour are members 0-3, gummyOne2..gummyOne9 members 4-11.
namespace {

Mask Jelly(Painter& p, const std::vector<Shape>& parts, Color color, Vec2 core, float reach = 60.f) {
    Tone t = ToneOf(color, 0.5f);
    DrawShadow(p, parts);
    DrawOutline(p, parts, Color{t.line.r, t.line.g, t.line.b, 230}, 3.5f);
    // Merging the parts into one mask lets the gradient run across the joints, so the bear's eight
    // shapes look like a single piece of jelly.
    Mask m = CoverAll(p, parts);
    // Stops are fractions of reach. At the default 60 the glow fades over the first 21 from core,
    // the plain colour is reached at 48 and the rim darkens beyond that.
    p.FillMask(
        m, Paint::Radial(
               core, {reach, reach},
               {{0.f, Shade(color, 0.55f)}, {0.35f, Shade(color, 0.15f)}, {0.8f, color}, {1.f, Shade(color, -0.3f)}}));
    DrawInnerShading(p, m, 0.3f, 0.5f);
    return m;
}

// Grains are scattered without regard to the shape and then clipped, so a thin gummy keeps fewer
// of the 26. Callers each pass a different seed to vary the pattern.
void Sugar(Painter& p, const Mask& m, int seed) {
    p.PushClip(m);
    for (int i = 0; i < 26; ++i) {
        // The offset of 100 gives y its own run of indexes, apart from the 0 to 25 used for x.
        // With the same index both would match and the grains would line up on a diagonal.
        Vec2 at{64.f + Jitter(seed, i) * 50.f, 64.f + Jitter(seed, i + 100) * 50.f};
        p.Fill(Shape::Circle(at, 1.6f), Color{255, 255, 255, 150});
    }
    p.PopClip();
}

void Bear(Painter& p) {
    Color red{236, 46, 58, 255};
    std::vector<Shape> parts{Shape::Circle({64, 38}, 22.f),
                             Shape::Circle({44, 20}, 9.f),
                             Shape::Circle({84, 20}, 9.f),
                             Shape::Ellipse({64, 80}, 27.f, 30.f),
                             Shape::Capsule({40, 66}, {28, 80}, 15.f),
                             Shape::Capsule({88, 66}, {100, 80}, 15.f),
                             Shape::Circle({46, 106}, 13.f),
                             Shape::Circle({82, 106}, 13.f)};
    Mask m = Jelly(p, parts, red, {60, 60});
    p.Fill(Shape::Ellipse({64, 84}, 13.f, 15.f), Color{255, 255, 255, 70});
    p.Fill(Shape::Circle({56, 36}, 3.f), Shade(red, -0.5f));
    p.Fill(Shape::Circle({72, 36}, 3.f), Shade(red, -0.5f));
    p.Fill(Shape::Ellipse({64, 45}, 6.f, 4.f), Shade(red, -0.4f));
    Sugar(p, m, 1);
    DrawGloss(p, m, {54, 28}, {8, 5}, 0.8f);
}

void PeachRing(Painter& p) {
    Shape ring = Shape::Ring({64, 64}, 34.f, 28.f);
    Mask m = Jelly(p, {ring}, Color{255, 120, 40, 255}, {50, 50}, 70.f);
    p.Fill(Shape::Ring({64, 64}, 27.f, 13.f), Color{255, 220, 60, 255});
    p.Fill(Shape::Ring({64, 64}, 27.f, 13.f),
           Paint::Radial({50, 50}, 60.f, Color{255, 255, 255, 120}, Color{255, 255, 255, 0}));
    Sugar(p, m, 2);
    DrawGloss(p, m, {44, 40}, {12, 6}, 0.8f);
}

void Worm(Painter& p) {
    std::vector<Vec2> path;
    for (int i = 0; i <= 40; ++i) {
        float t = float(i) / 40.f;
        // x runs from 26 to 102 while y makes one full wave, down to 86 a quarter of the way along
        // and up to 42 at three quarters.
        path.push_back({26.f + t * 76.f, 64.f + std::sin(t * 2.f * kPi) * 22.f});
    }
    Shape worm = Shape::Polyline(path, 26.f);
    Mask m = Jelly(p, {worm}, Color{60, 200, 100, 255}, {50, 50}, 80.f);
    // The other half of a two-tone worm.
    p.PushClip(m);
    // The box starts at x 64, the middle of the path, and its 0.85 strength lets some of the green
    // shading show through.
    p.Fill(Shape::Box({96, 64}, {32, 64}), Color{60, 120, 240, 255}, 0.85f);
    p.PopClip();
    p.Fill(Shape::Circle({24, 60}, 3.f), Color{20, 60, 30, 255});
    p.Fill(Shape::Circle({31, 66}, 3.f), Color{20, 60, 30, 255});
    Sugar(p, m, 3);
    DrawGloss(p, m, {40, 50}, {12, 4}, 0.8f);
}

void ColaBottle(Painter& p) {
    std::vector<Vec2> half{{64, 10}, {74, 10}, {76, 30}, {90, 50}, {92, 76}, {86, 90}, {92, 106}, {86, 118}, {64, 118}};
    std::vector<Vec2> pts = half;
    // Mirrors the right side about x 64, walking back up so the outline stays one loop. The first
    // and last points lie on the axis and are skipped, or they would appear twice. {86, 118}
    // becomes {42, 118}.
    for (int i = int(half.size()) - 2; i >= 1; --i) pts.push_back({128.f - half[size_t(i)].x, half[size_t(i)].y});
    Shape bottle = Shape::Polygon(InsetPolygon(pts, 5.f)).Grown(5.f);
    Mask m = Jelly(p, {bottle}, Color{184, 100, 30, 255}, {56, 60}, 70.f);
    p.PushClip(m);
    p.Fill(Shape::Box({64, 30}, {40, 22}), Color{255, 200, 120, 200});
    p.Fill(Shape::Box({64, 76}, {40, 5}), Color{255, 230, 170, 160});
    p.PopClip();
    Sugar(p, m, 4);
    DrawGloss(p, m, {54, 60}, {5, 16}, 0.8f);
}

void Heart(Painter& p) {
    Shape heart = Shape::Heart({64, 66}, 50.f);
    Mask m = Jelly(p, {heart}, Color{255, 70, 140, 255}, {50, 52}, 66.f);
    p.Fill(Shape::Heart({64, 62}, 22.f), Color{255, 255, 255, 80});
    Sugar(p, m, 5);
    DrawGloss(p, m, {42, 44}, {10, 8}, 0.8f);
}

void Star(Painter& p) {
    Shape star = Shape::Star({64, 68}, 58.f, 30.f, 5, 0.f, 10.f);
    Mask m = Jelly(p, {star}, Color{255, 196, 20, 255}, {58, 58}, 60.f);
    MarkStar(p, {64, 70}, 16.f, Color{255, 140, 20, 255}, Color{0, 0, 0, 0});
    Sugar(p, m, 6);
    DrawGloss(p, m, {54, 44}, {9, 7}, 0.8f);
}

void Fish(Painter& p) {
    Shape body = Shape::Ellipse({58, 64}, 40.f, 28.f);
    // The tail's tip starts at x 88, inside the body, which ends at 98, and the fin's base is
    // tucked in too, so the silhouette has no gaps.
    Shape tail = Shape::Polygon(InsetPolygon({{88, 64}, {118, 36}, {118, 92}}, 5.f)).Grown(5.f);
    Shape fin = Shape::Polygon(InsetPolygon({{44, 40}, {64, 22}, {76, 40}}, 3.f)).Grown(3.f);
    Mask m = Jelly(p, {body, tail, fin}, Color{46, 130, 250, 255}, {48, 56}, 70.f);
    p.Fill(Shape::Circle({36, 58}, 6.f), Color::White());
    p.Fill(Shape::Circle({35, 58}, 3.5f), Color{10, 30, 80, 255});
    p.Fill(Shape::Polyline(ArcPoints({40, 64}, 18.f, -0.7f, 0.7f, 10), 3.f), Color{20, 60, 150, 255});
    Sugar(p, m, 7);
    DrawGloss(p, m, {50, 48}, {14, 5}, 0.8f);
}

void FriedEgg(Painter& p) {
    std::vector<Vec2> blob;
    for (int i = 0; i < 60; ++i) {
        float a = float(i) * 2.f * kPi / 60.f;
        // Whole multiples of a make the wobble meet itself after a full turn. The radius stays
        // between 38 and 54.
        float r = 46.f + 5.f * std::sin(a * 3.f + 0.5f) + 3.f * std::sin(a * 5.f);
        blob.push_back(Vec2{64, 64} + Vec2{std::cos(a), std::sin(a)} * r);
    }
    Shape white = Shape::Polygon(blob);
    Tone t{Color{255, 255, 255, 255}, Color{246, 244, 240, 255}, Color{220, 214, 206, 255}, Color{150, 130, 110, 255}};
    Mask m = DrawBody(p, {white}, t);
    Shape yolk = Shape::Circle({60, 60}, 20.f);
    Mask y = DrawBody(p, {yolk}, ToneOf(Color{255, 170, 20, 255}), {3.f, false});
    Sugar(p, m, 8);
    // The gloss uses the yolk's mask, while the sugar is clipped to the white and so falls on the
    // yolk as well.
    DrawGloss(p, y, {54, 52}, {7, 5}, 0.9f);
}

void Lips(Painter& p) {
    // Two wavy lobes on top, a full round bottom lip, and the line between them.
    std::vector<Vec2> top;
    for (int i = 0; i <= 24; ++i) {
        float t = float(i) / 24.f, x = 14.f + t * 100.f;
        // A narrow bell curve pushes the middle of the upper lip down by 14, to y 50. It has
        // almost faded a quarter of the way along, where y is about 44.
        float dip = std::exp(-std::pow((t - 0.5f) * 10.f, 2.f)) * 14.f;
        top.push_back({x, 62.f - 26.f * std::sin(t * kPi) + dip});
    }
    std::vector<Vec2> bottom;
    // Runs right to left so that, appended to the top, it continues around the outline instead of
    // crossing it.
    for (int i = 24; i >= 0; --i) {
        float t = float(i) / 24.f;
        bottom.push_back({14.f + t * 100.f, 64.f + 34.f * std::sin(t * kPi)});
    }
    top.insert(top.end(), bottom.begin(), bottom.end());
    Shape lips = Shape::Polygon(InsetPolygon(top, 4.f)).Grown(4.f);
    Mask m = Jelly(p, {lips}, Color{206, 30, 110, 255}, {54, 56}, 70.f);
    std::vector<Vec2> seam;
    for (int i = 0; i <= 16; ++i) {
        float t = float(i) / 16.f;
        seam.push_back({22.f + t * 84.f, 66.f + 4.f * std::sin(t * kPi)});
    }
    p.Fill(Shape::Polyline(seam, 5.f), Color{110, 0, 50, 255});
    Sugar(p, m, 9);
    DrawGloss(p, m, {50, 80}, {18, 6}, 0.8f);
}

void Cube(Painter& p) {
    Shape cube = Shape::Box({64, 64}, {42, 42}, 14.f);
    Mask m = Jelly(p, {cube}, Color{150, 214, 30, 255}, {52, 52}, 70.f);
    p.Stroke(Shape::Box({64, 64}, {24, 24}, 8.f), 5.f, Color{255, 255, 255, 150});
    Sugar(p, m, 10);
    DrawGloss(p, m, {46, 36}, {16, 6}, 0.8f);
}

void Raspberry(Painter& p) {
    Color rasp{232, 36, 104, 255};
    std::vector<Shape> beads;
    for (int row = 0; row < 4; ++row) {
        // Integer division makes the rows 4, 4, 3 and 2 beads.
        int n = 4 - (row == 3 ? 2 : row / 2);
        for (int i = 0; i < n; ++i) {
            // Centres the row on x 64: four beads go at 35.5, 54.5, 73.5 and 92.5. The spacing of
            // 19 is less than a bead's width of 24, so they overlap.
            float x = 64.f + (float(i) - float(n - 1) * 0.5f) * 19.f;
            beads.push_back(Shape::Circle({x, 42.f + float(row) * 19.f}, 12.f));
        }
    }
    Tone t = ToneOf(rasp, 0.5f);
    DrawShadow(p, beads);
    DrawOutline(p, beads, t.line, 3.5f);
    for (const Shape& b : beads) {
        Vec2 mn, mx;
        b.Bounds(mn, mx);
        // The middle of a circle's bounds is its centre, which was not kept when the beads were
        // made.
        Vec2 c = (mn + mx) * 0.5f;
        p.Fill(b, Paint::Radial(c - Vec2{4, 4}, {16, 16}, {{0.f, t.light}, {0.5f, t.base}, {1.f, t.dark}}));
        p.Fill(Shape::Circle(c - Vec2{4, 4}, 3.f), Color{255, 255, 255, 170});
    }
    Ink(p, Shape::Star({64, 28}, 20.f, 8.f, 5, kPi, 2.f).Scaled(Vec2{1.3f, 0.6f}, {64, 28}), Color{70, 176, 60, 255},
        Color{30, 80, 20, 255}, 3.f);
}

void Moon(Painter& p) {
    Shape moon = Shape::Polygon(CrescentPoints({58, 64}, 50.f, {82, 46}, 38.f, 48));
    Mask m = Jelly(p, {moon}, Color{60, 190, 250, 255}, {40, 70}, 60.f);
    MarkStar(p, {92, 86}, 11.f, Color{255, 255, 255, 230}, Color{0, 0, 0, 0}, 4);
    Sugar(p, m, 12);
    DrawGloss(p, m, {34, 50}, {7, 12}, 0.8f);
}
}  // namespace

void PaintGummy(Painter& p, int index) {
    switch (index) {
        case 0: return Bear(p);
        case 1: return PeachRing(p);
        case 2: return Worm(p);
        case 3: return ColaBottle(p);
        case 4: return Heart(p);
        case 5: return Star(p);
        case 6: return Fish(p);
        case 7: return FriedEgg(p);
        case 8: return Lips(p);
        case 9: return Cube(p);
        case 10: return Raspberry(p);
        default: return Moon(p);
    }
}
