#include <gtest/gtest.h>

#include <cmath>

#include "engine/paint/Mask.h"
#include "engine/paint/Painter.h"

using namespace engine;

namespace {
constexpr float kPi = 3.14159265f;
}

TEST(Coverage, CircleIsOpaqueInsideClearOutsideAndPartialOnTheEdge) {
    Mask m = Mask::Fill(Shape::Circle({32.f, 32.f}, 10.f), 64, 64);
    EXPECT_FLOAT_EQ(m.At(32, 32), 1.f);
    EXPECT_FLOAT_EQ(m.At(32, 45), 0.f);
    EXPECT_FLOAT_EQ(m.At(0, 0), 0.f);
    // An edge through the middle of a pixel covers half of it.
    Mask half = Mask::Fill(Shape::Circle({32.5f, 32.5f}, 10.f), 64, 64);
    EXPECT_NEAR(half.At(42, 32), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(half.At(41, 32), 1.f);
    EXPECT_FLOAT_EQ(half.At(43, 32), 0.f);
}

TEST(Coverage, AreasMatchTheGeometry) {
    // Anti-aliased coverage has to add up to the true area, or shapes drift in weight
    // when they are drawn small.
    struct Case {
        const char* name;
        Shape shape;
        float area;
        // clang-format off
    } cases[] = {
        {"circle", Shape::Circle({50.f, 50.f}, 20.3f), kPi * 20.3f * 20.3f},
        {"ellipse", Shape::Ellipse({50.f, 50.f}, 30.f, 12.f), kPi * 30.f * 12.f},
        {"off-grid rectangle polygon",
         Shape::Polygon({{10.25f, 10.25f}, {70.75f, 10.25f}, {70.75f, 40.5f}, {10.25f, 40.5f}}), 60.5f * 30.25f},
        {"triangle", Shape::Polygon({{10.f, 90.f}, {90.f, 90.f}, {50.f, 10.f}}), 0.5f * 80.f * 80.f},
        {"rounded box", Shape::Box({50.f, 50.f}, {30.f, 20.f}, 8.f), 60.f * 40.f - (4.f - kPi) * 64.f},
        {"capsule", Shape::Capsule({20.f, 50.f}, {80.f, 50.f}, 10.f), 60.f * 10.f + kPi * 25.f},
        {"ring", Shape::Ring({50.f, 50.f}, 25.f, 6.f), kPi * (28.f * 28.f - 22.f * 22.f)},
        {"hexagon", Shape::RegularPolygon({50.f, 50.f}, 30.f, 6), 1.5f * std::sqrt(3.f) * 900.f},
    };
    // clang-format on
    for (const Case& c : cases) {
        Mask m = Mask::Fill(c.shape, 100, 100);
        EXPECT_NEAR(m.Sum(), c.area, c.area * 0.01f) << c.name;
    }
}

TEST(Coverage, FillRulesDecideOverlaps) {
    // A pentagram drawn in one stroke: its centre pentagon is wound twice.
    std::vector<Vec2> star;
    for (int i = 0; i < 5; ++i) {
        float a = -kPi / 2.f + float(i) * 4.f * kPi / 5.f;
        star.push_back(Vec2{50.f, 50.f} + Vec2{std::cos(a), std::sin(a)} * 40.f);
    }
    Mask nonZero = Mask::Fill(Shape::Polygon(star, FillRule::NonZero), 100, 100);
    Mask evenOdd = Mask::Fill(Shape::Polygon(star, FillRule::EvenOdd), 100, 100);
    EXPECT_FLOAT_EQ(nonZero.At(50, 52), 1.f);
    EXPECT_FLOAT_EQ(evenOdd.At(50, 52), 0.f);
    // A point of the star is inside under both rules.
    EXPECT_FLOAT_EQ(nonZero.At(50, 18), 1.f);
    EXPECT_FLOAT_EQ(evenOdd.At(50, 18), 1.f);
    // The inner edges are not edges of the non-zero fill: no seam where they run.
    Vec2 a = star[0], b = star[1];
    Vec2 onEdge = Vec2::Lerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(nonZero.At(int(onEdge.x), int(onEdge.y)), 1.f);
}

TEST(Coverage, HolesByContourWindingAndByRule) {
    std::vector<Vec2> outer{{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    std::vector<Vec2> innerSame{{30, 30}, {70, 30}, {70, 70}, {30, 70}};
    std::vector<Vec2> innerReversed(innerSame.rbegin(), innerSame.rend());
    EXPECT_FLOAT_EQ(Mask::Fill(Shape::Contours({outer, innerSame}, FillRule::EvenOdd), 100, 100).At(50, 50), 0.f);
    EXPECT_FLOAT_EQ(Mask::Fill(Shape::Contours({outer, innerSame}, FillRule::NonZero), 100, 100).At(50, 50), 1.f);
    EXPECT_FLOAT_EQ(Mask::Fill(Shape::Contours({outer, innerReversed}, FillRule::NonZero), 100, 100).At(50, 50), 0.f);
}

TEST(Coverage, StrokeIsABandAroundTheOutline) {
    Shape square = Shape::Polygon({{20, 20}, {80, 20}, {80, 80}, {20, 80}});
    Mask m = Mask::Stroke(square, 6.f, 100, 100);
    EXPECT_FLOAT_EQ(m.At(50, 50), 0.f);  // middle of the square
    EXPECT_FLOAT_EQ(m.At(50, 20), 1.f);  // on the top edge
    EXPECT_FLOAT_EQ(m.At(50, 17), 1.f);  // 2.5 px outside it
    EXPECT_FLOAT_EQ(m.At(50, 14), 0.f);
    Mask ring = Mask::Stroke(Shape::Circle({50, 50}, 30.f), 4.f, 100, 100);
    EXPECT_FLOAT_EQ(ring.At(50, 50), 0.f);
    EXPECT_FLOAT_EQ(ring.At(80, 50), 1.f);
}

TEST(Coverage, GrowingAndShrinkingOffsetTheOutline) {
    Shape square = Shape::Polygon({{30, 30}, {70, 30}, {70, 70}, {30, 70}});
    Mask grown = Mask::Fill(square.Grown(5.f), 100, 100);
    EXPECT_FLOAT_EQ(grown.At(50, 26), 1.f);  // 3.5 px beyond the edge
    EXPECT_FLOAT_EQ(grown.At(50, 23), 0.f);
    // The grown corner is round: the diagonal reaches 5 px, not 5 * sqrt 2.
    EXPECT_FLOAT_EQ(grown.At(25, 25), 0.f);
    Mask shrunk = Mask::Fill(square.Grown(-5.f), 100, 100);
    EXPECT_FLOAT_EQ(shrunk.At(50, 33), 0.f);
    EXPECT_FLOAT_EQ(shrunk.At(50, 36), 1.f);
    EXPECT_NEAR(Mask::Fill(Shape::Circle({50, 50}, 10.f).Grown(5.f), 100, 100).Sum(), kPi * 225.f, 5.f);
}

TEST(Coverage, RoundedCornersKeepTheSize) {
    // A rounded hexagon still reaches its flat sides; only the corners pull in.
    Shape sharp = Shape::RegularPolygon({50, 50}, 40.f, 6);
    Shape round = Shape::RegularPolygon({50, 50}, 40.f, 6, 0.f, 16.f);
    Mask a = Mask::Fill(sharp, 100, 100), b = Mask::Fill(round, 100, 100);
    EXPECT_FLOAT_EQ(b.At(50 + 33, 50), 1.f);  // inradius is 34.6: the flat side is kept
    // A 16 px rounding pulls a 120-degree corner in by 16 * (1 / sin 60 - 1) = 2.5 px.
    EXPECT_GT(a.At(50, 11), 0.9f);
    EXPECT_LT(b.At(50, 11), 0.1f);
    EXPECT_LT(b.Sum(), a.Sum());
    EXPECT_GT(b.Sum(), a.Sum() * 0.95f);
}

TEST(Coverage, TransformsMoveShapesExactly) {
    Shape dot = Shape::Circle({10, 10}, 5.f);
    EXPECT_FLOAT_EQ(Mask::Fill(dot.Moved({40, 0}), 100, 100).At(50, 10), 1.f);
    EXPECT_FLOAT_EQ(Mask::Fill(dot.Scaled(2.f, {}), 100, 100).At(28, 20), 1.f);
    Shape bar = Shape::Box({50, 50}, {30, 4});
    Mask upright = Mask::Fill(bar.Rotated(kPi / 2.f, {50, 50}), 100, 100);
    EXPECT_FLOAT_EQ(upright.At(50, 25), 1.f);
    EXPECT_FLOAT_EQ(upright.At(75, 50), 0.f);
}

TEST(Coverage, ShapesOffTheCanvasCostNothing) {
    Mask m = Mask::Fill(Shape::Circle({-100, -100}, 10.f), 64, 64);
    EXPECT_TRUE(m.Empty());
    Mask part = Mask::Fill(Shape::Circle({0, 0}, 10.f), 64, 64);
    EXPECT_LE(part.width, 12);
    EXPECT_FLOAT_EQ(part.At(2, 2), 1.f);
}

TEST(Coverage, BlurSpreadsButKeepsTheMass) {
    Mask m = Mask::Fill(Shape::Circle({50, 50}, 10.f), 100, 100);
    Mask b = m.Blurred(4.f, 100, 100);
    EXPECT_GT(b.At(62, 50), 0.05f);
    EXPECT_LT(b.At(50, 50), 1.f);
    EXPECT_NEAR(b.Sum(), m.Sum(), m.Sum() * 0.01f);
}

TEST(Coverage, UnionIntersectSubtract) {
    Mask a = Mask::Fill(Shape::Box({30, 50}, {20, 20}), 100, 100);
    Mask b = Mask::Fill(Shape::Box({60, 50}, {20, 20}), 100, 100);
    Mask u = a;
    u.Union(b);
    EXPECT_FLOAT_EQ(u.At(15, 50), 1.f);
    EXPECT_FLOAT_EQ(u.At(75, 50), 1.f);
    EXPECT_NEAR(u.Sum(), 70.f * 40.f, 1.f);
    Mask i = a;
    i.Intersect(b);
    EXPECT_NEAR(i.Sum(), 10.f * 40.f, 1.f);
    Mask s = a;
    s.Subtract(b);
    EXPECT_NEAR(s.Sum(), 30.f * 40.f, 1.f);
}
