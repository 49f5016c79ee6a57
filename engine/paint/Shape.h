#pragma once
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class FillRule { NonZero, EvenOdd };

// A 2D affine map: p' = (a*x + b*y + tx, c*x + d*y + ty).
struct Affine {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Affine Inverse() const;
    // First this map, then `next`.
    Affine Then(const Affine& next) const;
    static Affine Translation(Vec2 by);
    static Affine Rotation(float radians, Vec2 pivot);
    static Affine Scaling(Vec2 factors, Vec2 pivot);
};

// Something to fill or stroke, in pixel space: x to the right, y down, the centre of pixel
// (i, j) at (i + 0.5, j + 0.5). Round shapes are kept as exact distance functions so their
// edges anti-alias analytically; anything with corners is a list of contours that the
// rasteriser fills with sub-scanlines and exact horizontal coverage.
class Shape {
public:
    Shape() = default;

    static Shape Circle(Vec2 centre, float radius);
    static Shape Ellipse(Vec2 centre, float rx, float ry);
    static Shape RoundRect(Vec2 min, Vec2 size, float radius);
    static Shape Box(Vec2 centre, Vec2 halfSize, float radius = 0.f);
    // A line of the given width with round caps.
    static Shape Capsule(Vec2 a, Vec2 b, float width);
    // A chain of round-capped segments; closed joins the last point to the first.
    static Shape Polyline(std::vector<Vec2> points, float width, bool closed = false);
    static Shape Ring(Vec2 centre, float radius, float width);
    static Shape Polygon(std::vector<Vec2> points, FillRule rule = FillRule::NonZero);
    static Shape Contours(std::vector<std::vector<Vec2>> contours, FillRule rule = FillRule::NonZero);
    // Polygons and stars start with a point straight up (rotation 0), and round their
    // corners by `corner` pixels without changing their size.
    static Shape RegularPolygon(Vec2 centre, float radius, int sides, float rotation = 0.f, float corner = 0.f);
    static Shape Star(Vec2 centre, float outer, float inner, int points, float rotation = 0.f, float corner = 0.f);
    // About 2*size wide, point down.
    static Shape Heart(Vec2 centre, float size);
    // A round bottom of `radius` around `centre` narrowing to a point `tip` pixels above it.
    static Shape Teardrop(Vec2 centre, float radius, float tip);

    // Offsets the outline outwards (negative: inwards).
    Shape Grown(float by) const;
    Shape Moved(Vec2 by) const;
    Shape Rotated(float radians, Vec2 pivot) const;
    Shape Scaled(float factor, Vec2 pivot = {}) const;
    // Exact for contours and segments; round shapes get an approximate distance, which only
    // softens their edge a little.
    Shape Scaled(Vec2 factors, Vec2 pivot = {}) const;
    Shape Transformed(const Affine& map) const;

    // Signed distance in pixels, negative inside.
    float Distance(Vec2 p) const;
    // Inclusive bounding box of everything the shape can cover.
    void Bounds(Vec2& min, Vec2& max) const;

    bool HasContours() const { return kind_ == Kind::Contours; }
    // A chain of round-capped segments (Capsule, Polyline).
    bool HasSegments() const { return kind_ == Kind::Segments; }
    float HalfWidth() const { return halfWidth_; }
    // Every straight edge of a contour or segment shape, as point pairs.
    std::vector<std::pair<Vec2, Vec2>> Edges() const;
    const std::vector<std::vector<Vec2>>& ContourPoints() const { return points_; }
    FillRule Rule() const { return rule_; }
    float Growth() const { return grow_; }
    // Unsigned distance to the contour edges, ignoring growth (contour shapes only).
    float EdgeDistance(Vec2 p) const;
    // Whether p is inside the contours by the fill rule, ignoring growth.
    bool InsideContours(Vec2 p) const;

private:
    enum class Kind { None, Ellipse, Box, Segments, Contours };
    Kind kind_ = Kind::None;
    // Ellipse and Box live in a local frame: toLocal_ maps pixels there, unit_ converts
    // local distances back to pixels.
    Affine toLocal_;
    float unit_ = 1.f;
    Vec2 radii_;          // Ellipse radii, or Box half size
    float corner_ = 0.f;  // Box corner radius
    // Segments and Contours are kept in pixel space.
    std::vector<std::vector<Vec2>> points_;
    bool closed_ = false;  // Segments: the last point joins the first
    bool ring_ = false;    // Ellipse: only a band of halfWidth_ around the outline
    float halfWidth_ = 0.f;
    FillRule rule_ = FillRule::NonZero;
    float grow_ = 0.f;
};

// Points along a circular arc, angles in radians (0 = +x, growing clockwise on screen).
std::vector<Vec2> ArcPoints(Vec2 centre, float radius, float from, float to, int segments);
// Moves every edge of a closed polygon inwards by `by` pixels (mitred corners).
std::vector<Vec2> InsetPolygon(const std::vector<Vec2>& points, float by);

}  // namespace engine
