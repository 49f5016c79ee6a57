/*
 * Describes shapes as signed distance functions: negative inside, positive outside, in the units
 * of the shape's current coordinates. Ellipses and boxes keep fixed local geometry and a
 * world-to-local map, while polylines and polygons keep their points and have them moved directly.
 * Factories set the kind and its data, transforms return changed copies, and Distance and Bounds
 * read the result. Growth, stroke half width and the local unit must be scaled together with the
 * geometry, or distances would no longer match it.
 */
#include "engine/paint/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Clamping the projection makes points beyond an end measure to that end, which gives lines their
// round caps. A zero-length segment becomes a plain point distance.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = Dot(ab, ab);
    float t = len2 > 0.f ? Clamp01(Dot(ap, ab) / len2) : 0.f;
    return (ap - ab * t).Length();
}

void Extend(Vec2 p, Vec2& mn, Vec2& mx) {
    mn.x = std::min(mn.x, p.x);
    mn.y = std::min(mn.y, p.y);
    mx.x = std::max(mx.x, p.x);
    mx.y = std::max(mx.y, p.y);
}
}  // namespace

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A map that flattens the plane has no inverse, so a default Affine is returned instead of
    // dividing by almost zero.
    if (std::fabs(det) < 1e-12f) return {};
    float inv = 1.f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the translation after the linear part is inverted: x' = 2x + 6 becomes x = 0.5x' - 3.
    r.tx = -(r.a * tx + r.b * ty);
    r.ty = -(r.c * tx + r.d * ty);
    return r;
}

// Applies this map first and n second, so order matters: scaling by 2 and then moving by 5 gives
// 2x + 5, the reverse gives 2x + 10.
Affine Affine::Then(const Affine& n) const {
    Affine r;
    r.a = n.a * a + n.b * c;
    r.b = n.a * b + n.b * d;
    r.c = n.c * a + n.d * c;
    r.d = n.c * b + n.d * d;
    r.tx = n.a * tx + n.b * ty + n.tx;
    r.ty = n.c * tx + n.d * ty + n.ty;
    return r;
}

Affine Affine::Translation(Vec2 by) { return {1.f, 0.f, 0.f, 1.f, by.x, by.y}; }

Affine Affine::Rotation(float radians, Vec2 pivot) {
    float cs = std::cos(radians), sn = std::sin(radians);
    Affine r{cs, -sn, sn, cs, 0.f, 0.f};
    // The translation is whatever brings the rotated pivot back to where it started.
    r.tx = pivot.x - (cs * pivot.x - sn * pivot.y);
    r.ty = pivot.y - (sn * pivot.x + cs * pivot.y);
    return r;
}

Affine Affine::Scaling(Vec2 f, Vec2 pivot) {
    return {f.x, 0.f, 0.f, f.y, pivot.x - f.x * pivot.x, pivot.y - f.y * pivot.y};
}

Shape Shape::Circle(Vec2 centre, float radius) { return Ellipse(centre, radius, radius); }

Shape Shape::Ellipse(Vec2 centre, float rx, float ry) {
    Shape s;
    s.kind_ = Kind::Ellipse;
    s.toLocal_ = Affine::Translation({-centre.x, -centre.y});
    // The floor keeps the divisions by the radii in Distance finite.
    s.radii_ = {std::max(rx, 0.01f), std::max(ry, 0.01f)};
    return s;
}

Shape Shape::RoundRect(Vec2 min, Vec2 size, float radius) { return Box(min + size * 0.5f, size * 0.5f, radius); }

Shape Shape::Box(Vec2 centre, Vec2 half, float radius) {
    Shape s;
    s.kind_ = Kind::Box;
    s.toLocal_ = Affine::Translation({-centre.x, -centre.y});
    s.radii_ = {std::max(half.x, 0.f), std::max(half.y, 0.f)};
    // A corner cannot exceed the shorter half side: a half size of 40 x 10 with radius 25 gets 10,
    // which makes the short ends full semicircles.
    s.corner_ = Clamp(radius, 0.f, std::min(s.radii_.x, s.radii_.y));
    return s;
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float width) { return Polyline({a, b}, width); }

Shape Shape::Polyline(std::vector<Vec2> points, float width, bool closed) {
    Shape s;
    s.kind_ = Kind::Segments;
    s.points_.push_back(std::move(points));
    s.halfWidth_ = std::max(width, 0.f) * 0.5f;
    s.closed_ = closed;
    return s;
}

Shape Shape::Ring(Vec2 centre, float radius, float width) {
    Shape s = Circle(centre, radius);
    // A ring is the band around a circle: kept as a circle and a half width.
    s.halfWidth_ = std::max(width, 0.f) * 0.5f;
    s.ring_ = true;
    return s;
}

Shape Shape::Polygon(std::vector<Vec2> points, FillRule rule) {
    std::vector<std::vector<Vec2>> c;
    c.push_back(std::move(points));
    return Contours(std::move(c), rule);
}

Shape Shape::Contours(std::vector<std::vector<Vec2>> contours, FillRule rule) {
    Shape s;
    s.kind_ = Kind::Contours;
    s.points_ = std::move(contours);
    s.rule_ = rule;
    return s;
}

Shape Shape::RegularPolygon(Vec2 centre, float radius, int sides, float rotation, float corner) {
    sides = std::max(sides, 3);
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        // Starting at minus a quarter turn puts the first vertex at the top, because y points
        // down.
        float a = -kPi * 0.5f + rotation + float(i) * 2.f * kPi / float(sides);
        pts.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    if (corner <= 0.f) return Polygon(std::move(pts));
    // Rounds by shrinking and growing back: the sides return to their old place, but growing by
    // distance turns the outer corners into arcs of radius `corner`.
    return Polygon(InsetPolygon(pts, corner)).Grown(corner);
}

Shape Shape::Star(Vec2 centre, float outer, float inner, int points, float rotation, float corner) {
    points = std::max(points, 2);
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float a = -kPi * 0.5f + rotation + float(i) * kPi / float(points);
        // Even vertices are the tips and odd ones the notches, so a star with 5 points has 10
        // vertices.
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
    if (corner <= 0.f) return Polygon(std::move(pts));
    return Polygon(InsetPolygon(pts, corner)).Grown(corner);
}

Shape Shape::Heart(Vec2 centre, float size) {
    std::vector<Vec2> pts;
    const int n = 72;
    // The curve's x runs from -16 to 16, so `size` is half the heart's width: 32 gives a heart 64
    // wide.
    float k = size / 16.f;
    for (int i = 0; i < n; ++i) {
        float t = float(i) * 2.f * kPi / float(n);
        float st = std::sin(t);
        float x = 16.f * st * st * st;
        float y = -(13.f * std::cos(t) - 5.f * std::cos(2.f * t) - 2.f * std::cos(3.f * t) - std::cos(4.f * t));
        // The curve spans y from about -12 to 17: centre it on its box.
        pts.push_back(centre + Vec2{x, y - 2.5f} * k);
    }
    return Polygon(std::move(pts));
}

Shape Shape::Teardrop(Vec2 centre, float radius, float tip) {
    // Keeps the tip outside the circle, so the ratio below stays under 1 and acos is defined.
    tip = std::max(tip, radius * 1.05f);
    // The angle from the tip's direction to where a line from the tip touches the circle. With
    // radius 10 and tip 20 it is 60 degrees, so the arc runs from -30 round the bottom to 210
    // degrees and the straight sides join it smoothly.
    float theta = std::acos(radius / tip);
    std::vector<Vec2> pts{centre + Vec2{0.f, -tip}};
    auto arc = ArcPoints(centre, radius, -kPi * 0.5f + theta, kPi * 1.5f - theta, 48);
    pts.insert(pts.end(), arc.begin(), arc.end());
    return Polygon(std::move(pts));
}

Shape Shape::Grown(float by) const {
    Shape s = *this;
    // Growth adds up across calls and a negative value shrinks; nothing is rebuilt, since Distance
    // just subtracts it.
    s.grow_ += by;
    return s;
}

Shape Shape::Moved(Vec2 by) const { return Transformed(Affine::Translation(by)); }

Shape Shape::Rotated(float radians, Vec2 pivot) const { return Transformed(Affine::Rotation(radians, pivot)); }

Shape Shape::Scaled(float factor, Vec2 pivot) const { return Scaled(Vec2{factor, factor}, pivot); }

Shape Shape::Scaled(Vec2 factors, Vec2 pivot) const { return Transformed(Affine::Scaling(factors, pivot)); }

Shape Shape::Transformed(const Affine& map) const {
    Shape s = *this;
    // One scale factor for lengths, from the change in area: uniform scaling by 3 gives 3, and
    // stretching by 2 and 8 gives 4, an average of the two directions.
    float k = std::sqrt(std::fabs(map.a * map.d - map.b * map.c));
    s.grow_ *= k;
    s.halfWidth_ *= k;
    if (kind_ == Kind::Ellipse || kind_ == Kind::Box) {
        // A point is first taken back through the new map and then through the old one. The local
        // radii stay untouched, and unit_ records how to turn local distances back into outer
        // ones.
        s.toLocal_ = map.Inverse().Then(toLocal_);
        s.unit_ *= k;
    } else {
        for (auto& contour : s.points_)
            for (auto& p : contour) p = map.Apply(p);
    }
    return s;
}

bool Shape::InsideContours(Vec2 p) const {
    int winding = 0, crossings = 0;
    for (const auto& c : points_) {
        size_t n = c.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = c[i], b = c[(i + 1) % n];
            // Counting one end of an edge but not the other makes a vertex shared by two edges
            // count correctly, and it skips horizontal edges, so the division below cannot be by
            // zero.
            if ((a.y <= p.y) != (b.y <= p.y)) {
                float x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
                // Counts crossings of a ray going right from p.
                if (x > p.x) {
                    ++crossings;
                    winding += (b.y > a.y) ? 1 : -1;
                }
            }
        }
    }
    // Two nested contours running the same way give the inner area a winding of 2 and 2 crossings:
    // a hole under EvenOdd, filled otherwise.
    return rule_ == FillRule::EvenOdd ? (crossings % 2) == 1 : winding != 0;
}

float Shape::EdgeDistance(Vec2 p) const {
    float best = std::numeric_limits<float>::max();
    for (const auto& c : points_) {
        size_t n = c.size();
        // An open contour with one point has no segments, so its dot is measured here.
        if (n == 1) best = std::min(best, (p - c[0]).Length());
        bool loop = kind_ == Kind::Contours || closed_;
        // Four points give three segments when open and four when closed; an empty contour gives
        // none.
        for (size_t i = 0; i + 1 < n + (loop ? 1 : 0); ++i)
            best = std::min(best, SegmentDistance(p, c[i], c[(i + 1) % n]));
    }
    return best;
}

std::vector<std::pair<Vec2, Vec2>> Shape::Edges() const {
    std::vector<std::pair<Vec2, Vec2>> out;
    // Ellipses and boxes have no stored points, so callers get an empty list for them.
    if (kind_ != Kind::Contours && kind_ != Kind::Segments) return out;
    bool loop = kind_ == Kind::Contours || closed_;
    for (const auto& c : points_) {
        size_t n = c.size();
        if (n == 1) out.push_back({c[0], c[0]});
        for (size_t i = 0; i + 1 < n + (loop ? 1 : 0); ++i) out.push_back({c[i], c[(i + 1) % n]});
    }
    return out;
}

float Shape::Distance(Vec2 p) const {
    switch (kind_) {
        case Kind::None: return std::numeric_limits<float>::max();
        case Kind::Ellipse: {
            Vec2 q = toLocal_.Apply(p);
            float d;
            if (radii_.x == radii_.y) {
                d = q.Length() - radii_.x;
            } else {
                float k0 = Vec2{q.x / radii_.x, q.y / radii_.y}.Length();
                float k1 = Vec2{q.x / (radii_.x * radii_.x), q.y / (radii_.y * radii_.y)}.Length();
                // An estimate, not the exact distance, but it is zero on the outline and exact
                // along the axes: radii 20 and 10 at (30, 0) give 1.5 * 0.5 / 0.075 = 10. At the
                // centre k1 is 0, so the smaller radius is used instead.
                d = k1 > 1e-6f ? k0 * (k0 - 1.f) / k1 : -std::min(radii_.x, radii_.y);
            }
            d *= unit_;
            // Folds the circle's distance around its outline: with radius 50 and half width 4, a
            // point 53 from the centre gives 3 - 4 = -1, inside the band.
            if (ring_) d = std::fabs(d) - halfWidth_;
            return d - grow_;
        }
        case Kind::Box: {
            Vec2 q = toLocal_.Apply(p);
            // Measures from the box shrunk by the corner radius, which is given back at the end.
            // With half size 50 x 30 and corner 10, the point (50, 30) gives 14.14 - 10 = 4.14,
            // outside because the corner is rounded away.
            float qx = std::fabs(q.x) - (radii_.x - corner_);
            float qy = std::fabs(q.y) - (radii_.y - corner_);
            float outside = Vec2{std::max(qx, 0.f), std::max(qy, 0.f)}.Length();
            float d = outside + std::min(std::max(qx, qy), 0.f) - corner_;
            return d * unit_ - grow_;
        }
        case Kind::Segments: return EdgeDistance(p) - halfWidth_ - grow_;
        case Kind::Contours: {
            float e = EdgeDistance(p);
            return (InsideContours(p) ? -e : e) - grow_;
        }
    }
    return std::numeric_limits<float>::max();
}

void Shape::Bounds(Vec2& mn, Vec2& mx) const {
    float big = std::numeric_limits<float>::max();
    mn = {big, big};
    mx = {-big, -big};
    float pad = 0.f;
    if (kind_ == Kind::Ellipse || kind_ == Kind::Box) {
        Affine toWorld = toLocal_.Inverse();
        // The half width is in outer units and the radii are local, so it is converted before
        // being added to them.
        float hw = ring_ ? halfWidth_ / unit_ : 0.f;
        float rx = radii_.x + hw, ry = radii_.y + hw;
        // Maps the four corners because a rotation can make any of them the extreme one.
        for (Vec2 c : {Vec2{-rx, -ry}, Vec2{rx, -ry}, Vec2{rx, ry}, Vec2{-rx, ry}}) Extend(toWorld.Apply(c), mn, mx);
        // Shrinking is ignored, which leaves the bounds loose but never too small on that account.
        pad = std::max(grow_, 0.f);
    } else if (kind_ == Kind::Segments || kind_ == Kind::Contours) {
        for (const auto& c : points_)
            for (Vec2 p : c) Extend(p, mn, mx);
        pad = std::max(grow_ + halfWidth_, 0.f);
    } else {
        mn = mx = {0.f, 0.f};
        return;
    }
    mn = mn - Vec2{pad, pad};
    mx = mx + Vec2{pad, pad};
}

std::vector<Vec2> ArcPoints(Vec2 centre, float radius, float from, float to, int segments) {
    segments = std::max(segments, 1);
    std::vector<Vec2> pts;
    pts.reserve(size_t(segments) + 1);
    // Both ends are included, so 48 segments give 49 points.
    for (int i = 0; i <= segments; ++i) {
        float a = Lerp(from, to, float(i) / float(segments));
        pts.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return pts;
}

std::vector<Vec2> InsetPolygon(const std::vector<Vec2>& pts, float by) {
    size_t n = pts.size();
    if (n < 3 || by == 0.f) return pts;
    float area = 0.f;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // The sum is twice the signed area, and its sign tells which way the points run, so the
    // normals point inwards for either order.
    float side = area > 0.f ? 1.f : -1.f;
    auto inward = [&](Vec2 a, Vec2 b) {
        Vec2 e = b - a;
        float len = e.Length();
        // Repeated points have no direction; the zero normal leaves the neighbouring edge to
        // decide the shift.
        if (len < 1e-6f) return Vec2{0.f, 0.f};
        e = e / len;
        return Vec2{-e.y, e.x} * side;
    };
    std::vector<Vec2> out(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
        Vec2 n1 = inward(prev, cur), n2 = inward(cur, next);
        float denom = 1.f + Dot(n1, n2);
        // Moves the corner so that both its edges shift by exactly `by`: at a right angle the
        // normals' dot product is 0 and the corner moves by `by` along each. When the edges fold
        // back on each other the sum vanishes, so one normal is used.
        Vec2 shift = denom > 1e-3f ? (n1 + n2) * (by / denom) : n1 * by;
        // Very sharp spikes would shoot the mitre far away; cap it.
        float len = shift.Length(), cap = std::fabs(by) * 8.f;
        if (len > cap) shift = shift * (cap / len);
        out[i] = cur + shift;
    }
    return out;
}

}  // namespace engine
