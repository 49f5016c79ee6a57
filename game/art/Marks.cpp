/*
 * Builds small figures out of shapes and paints the outlined ones in two layers, line colour first
 * and fill on top. Ink does this for single shapes, while the plus and the question mark lay down
 * both of their outlines before either fill, so no line crosses a joint. Stripes, zigzag and swirl
 * have no outline, and CrescentPoints only returns points for a caller to use.
 */
#include "game/art/Marks.h"

#include <cmath>

using namespace engine;

void Ink(Painter& p, const Shape& s, Color fill, Color line, float lw) {
    // The outline is the whole grown shape rather than a rim, so a translucent fill lets the line
    // colour show through.
    if (line.a > 0 && lw > 0.f) p.Fill(s.Grown(lw), line);
    p.Fill(s, fill);
}

void MarkDot(Painter& p, Vec2 c, float r, Color fill, Color line) {
    Ink(p, Shape::Circle(c, r), fill, line);
    // The highlight sits up and to the left. Its far edge is about 0.495r + 0.3r = 0.8r from the
    // centre, so it stays inside the dot.
    p.Fill(Shape::Circle(c + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.3f), Color{255, 255, 255, 150});
}

void MarkRing(Painter& p, Vec2 c, float r, float w, Color fill, Color line) {
    if (line.a > 0) p.Fill(Shape::Ring(c, r, w + 5.f), line);
    p.Fill(Shape::Ring(c, r, w), fill);
}

void MarkStar(Painter& p, Vec2 c, float r, Color fill, Color line, int points) {
    Ink(p, Shape::Star(c, r, r * 0.48f, points, 0.f, r * 0.12f), fill, line);
}

void MarkPlus(Painter& p, Vec2 c, float r, float w, Color fill, Color line) {
    Shape h = Shape::Capsule(c - Vec2{r, 0.f}, c + Vec2{r, 0.f}, w);
    Shape v = Shape::Capsule(c - Vec2{0.f, r}, c + Vec2{0.f, r}, w);
    if (line.a > 0) {
        p.Fill(h.Grown(2.5f), line);
        p.Fill(v.Grown(2.5f), line);
    }
    p.Fill(h, fill);
    p.Fill(v, fill);
}

void MarkHeart(Painter& p, Vec2 c, float size, Color fill, Color line) { Ink(p, Shape::Heart(c, size), fill, line); }

void MarkDiamond(Painter& p, Vec2 c, float r, Color fill, Color line) {
    Ink(p, Shape::RegularPolygon(c, r, 4, 0.f, r * 0.15f), fill, line);
}

void MarkStripes(Painter& p, const Mask& body, float angle, float spacing, float width, Color color, float opacity) {
    p.PushClip(body);
    Vec2 dir{std::cos(angle), std::sin(angle)}, across{-dir.y, dir.x};
    Vec2 c{kGrid * 0.5f, kGrid * 0.5f};
    // Stripes reach kGrid to each side of the grid's centre, past its corners at about 0.71 kGrid,
    // so the grid is covered at any angle. The spacing must be above zero for k to advance.
    for (float k = -kGrid; k <= kGrid; k += spacing) {
        Vec2 m = c + across * k;
        p.Fill(Shape::Capsule(m - dir * kGrid, m + dir * kGrid, width), color, opacity);
    }
    p.PopClip();
}

void MarkZigzag(Painter& p, Vec2 from, Vec2 to, int teeth, float amp, float width, Color color) {
    Vec2 d = to - from;
    float len = d.Length();
    if (len <= 0.f) return;
    Vec2 n{-d.y / len, d.x / len};
    std::vector<Vec2> pts;
    // Three teeth give 7 points, 4 at -amp and 3 at +amp. At least one tooth is needed, since t
    // divides by teeth * 2.
    for (int i = 0; i <= teeth * 2; ++i) {
        float t = float(i) / float(teeth * 2);
        pts.push_back(from + d * t + n * ((i % 2 == 0) ? -amp : amp));
    }
    p.Fill(Shape::Polyline(pts, width), color);
}

void MarkSwirl(Painter& p, Vec2 c, float r, float turns, float width, Color color) {
    std::vector<Vec2> pts;
    // 48 steps a turn, so two turns make 97 points. Below 1/48 of a turn n would be 0, and t
    // divides by it.
    int n = int(turns * 48.f);
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / float(n);
        float a = t * turns * 2.f * kPi;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * (r * t));
    }
    p.Fill(Shape::Polyline(pts, width), color);
}

void MarkSprinkles(Painter& p, Vec2 c, float r, int count, int seed, const std::vector<Color>& colors, float length,
                   float width) {
    for (int i = 0; i < count; ++i) {
        // Spread evenly by the golden angle, nudged by noise, so sprinkles never clump.
        float t = (float(i) + 0.5f) / float(count);
        float a = float(i) * 2.39996f + Jitter(seed, i) * 0.4f;
        // The square root evens out the density by area: four sprinkles sit at about 0.35, 0.61,
        // 0.79 and 0.94 of r.
        Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * (r * std::sqrt(t));
        float rot = Jitter(seed + 7, i) * kPi;
        Vec2 half = Vec2{std::cos(rot), std::sin(rot)} * (length * 0.5f);
        Color col = colors.empty() ? Color::White() : colors[size_t(i) % colors.size()];
        p.Fill(Shape::Capsule(at - half, at + half, width + 2.f), Color{0, 0, 0, 60});
        p.Fill(Shape::Capsule(at - half, at + half, width), col);
    }
}

void MarkDotRing(Painter& p, Vec2 c, float r, int count, float dotR, Color fill, Color line) {
    for (Vec2 at : CirclePoints(c, r, count)) Ink(p, Shape::Circle(at, dotR), fill, line, 2.f);
}

// With both radii 5 and the centres 6 apart along x, x is 3 and h is 4, so the circles cross at
// (3, 4) and (3, -4) from a. The centres must differ, since dist is a divisor.
std::vector<Vec2> CrescentPoints(Vec2 a, float ra, Vec2 b, float rb, int segments) {
    Vec2 d = b - a;
    float dist = d.Length();
    // Where the two circles cross, as angles around each centre.
    float x = (dist * dist + ra * ra - rb * rb) / (2.f * dist);
    float h = std::sqrt(std::max(ra * ra - x * x, 0.f));
    Vec2 u = d / dist, n{-u.y, u.x};
    Vec2 p1 = a + u * x + n * h, p2 = a + u * x - n * h;
    auto ang = [](Vec2 centre, Vec2 p) { return std::atan2(p.y - centre.y, p.x - centre.x); };
    float a1 = ang(a, p1), a2 = ang(a, p2);
    // Outer arc of A runs from p1 to p2 the long way round (away from B).
    float span = a2 - a1;
    while (span <= 0.f) span += 2.f * kPi;
    std::vector<Vec2> pts = ArcPoints(a, ra, a1, a1 + span, segments);
    // Inner arc of B from p2 back to p1, through the inside of A.
    float b2 = ang(b, p2), b1 = ang(b, p1);
    float bspan = b1 - b2;
    while (bspan >= 0.f) bspan -= 2.f * kPi;
    if (bspan < -2.f * kPi) bspan += 2.f * kPi;
    auto inner = ArcPoints(b, rb, b2, b2 + bspan, segments);
    // The ends of the inner arc are the crossing points that pts already holds, so they are left
    // out to avoid doubled points.
    pts.insert(pts.end(), inner.begin() + 1, inner.end() - 1);
    return pts;
}

void MarkQuestion(Painter& p, Vec2 c, float height, float w, Color fill, Color line) {
    float r = height * 0.24f;
    Vec2 hook = c + Vec2{0.f, -height * 0.22f};
    // With y growing downwards, the arc starts at the left, passes over the top and ends at the
    // lower right, from where the stem drops towards the dot.
    std::vector<Vec2> pts = ArcPoints(hook, r, kPi * 1.05f, kPi * 2.25f, 20);
    pts.push_back(c + Vec2{0.f, height * 0.02f});
    pts.push_back(c + Vec2{0.f, height * 0.14f});
    Shape curve = Shape::Polyline(pts, w);
    Shape dot = Shape::Circle(c + Vec2{0.f, height * 0.38f}, w * 0.62f);
    if (line.a > 0) {
        p.Fill(curve.Grown(3.f), line);
        p.Fill(dot.Grown(3.f), line);
    }
    p.Fill(curve, fill);
    p.Fill(dot, fill);
}
