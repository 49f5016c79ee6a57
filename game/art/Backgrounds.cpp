/*
 * Paints the three background layers in a fixed grid of 540 x 960 design pixels with y growing
 * downwards. Far is an opaque sky, while Mid and Near leave the rest of their picture transparent
 * so that the layers can be stacked. Within a layer the order of the calls is the depth: later
 * shapes cover earlier ones. AddBackgroundJobs hands the three painters over as jobs, and they run
 * only when a picture is asked for.
 */
#include <cmath>

#include "game/art/ArtJobs.h"
#include "game/art/GemStyle.h"

using namespace engine;

// The three background layers, for a portrait screen. They are drawn at half the 1080 x 1920
// reference size: all three are soft shapes that stretch cleanly to any screen, and the
// far layer is nothing but gradients and glows.
namespace {
constexpr int kW = 540, kH = 960;

void Far(Painter& p) {
    // The box is given by its centre and half sizes, so it fills the whole 540 x 960 picture and
    // leaves no transparent pixel.
    p.Fill(Shape::Box({270, 480}, {270, 480}), Paint::Linear({0, 0}, {0, 960},
                                                             {{0.f, Color{52, 32, 132, 255}},
                                                              {0.42f, Color{150, 70, 186, 255}},
                                                              {0.75f, Color{244, 128, 170, 255}},
                                                              {1.f, Color{255, 196, 160, 255}}}));
    p.Fill(Shape::Circle({270, 420}, 380.f),
           Paint::Radial({270, 420}, 380.f, Color{255, 230, 240, 110}, Color{255, 230, 240, 0}));
    // Big, faint bokeh circles.
    const Vec2 bokeh[] = {{80, 260}, {450, 180}, {380, 560}, {120, 640}, {300, 90}};
    for (int i = 0; i < 5; ++i) {
        // The absolute value keeps the radius from falling below 40, whatever the sign of Jitter.
        float r = 40.f + 30.f * std::fabs(Jitter(3, i));
        p.Fill(Shape::Circle(bokeh[i], r),
               Paint::Radial(bokeh[i], r, Color{255, 255, 255, 34}, Color{255, 255, 255, 10}));
    }
    for (int i = 0; i < 70; ++i) {
        Vec2 at{270.f + Jitter(11, i) * 270.f, 230.f + Jitter(12, i) * 230.f};
        float r = 1.f + 1.6f * std::fabs(Jitter(13, i));
        // The sum must stay below 256 to fit the byte, which holds while Jitter's size is under
        // about 1.38.
        p.Fill(Shape::Circle(at, r), Color{255, 255, 255, uint8_t(90 + 120 * std::fabs(Jitter(14, i)))});
    }
    for (int i = 0; i < 7; ++i) {
        Vec2 at{270.f + Jitter(21, i) * 250.f, 200.f + Jitter(22, i) * 180.f};
        p.Fill(Shape::Star(at, 9.f, 1.6f, 4), Color{255, 255, 255, 200});
    }
}

// The crest runs between baseY - amp and baseY; for 840 and 60 that is y 780 to 840. waves counts
// half periods of the sine, so 2 gives one full period and the same height at the left and right
// edges.
std::vector<Vec2> Hill(float baseY, float amp, float phase, int waves) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= 60; ++i) {
        float x = float(i) * float(kW) / 60.f;
        pts.push_back({x, baseY - amp * (0.5f + 0.5f * std::sin(x / float(kW) * float(waves) * kPi + phase))});
    }
    // Two corners just below the picture close the polygon with its bottom edge out of sight. Mid
    // cuts exactly these two points off to get the bare crest, so their number must match there.
    pts.push_back({float(kW), float(kH) + 4.f});
    pts.push_back({0.f, float(kH) + 4.f});
    return pts;
}

void Cloud(Painter& p, Vec2 c, float s, uint8_t alpha) {
    std::vector<Shape> parts{Shape::Circle(c + Vec2{-40, 6} * s, 30.f * s),
                             Shape::Circle(c + Vec2{0, -10} * s, 42.f * s),
                             Shape::Circle(c + Vec2{44, 4} * s, 32.f * s),
                             Shape::Capsule(c + Vec2{-50, 22} * s, c + Vec2{56, 22} * s, 36.f * s)};
    // The parts are joined into one mask and filled once. Filled one by one, the translucent
    // circles would show brighter patches where they overlap.
    Mask m;
    for (const Shape& part : parts) m.Union(p.Cover(part));
    p.FillMask(m, Paint::Linear(c - Vec2{0, 50 * s}, c + Vec2{0, 40 * s}, Color{255, 255, 255, alpha},
                                Color{255, 214, 236, uint8_t(alpha * 0.8f)}));
}

// h sets the height of the stick and the size of the head. For h 110 the disc has radius 35.2 and
// the swirl ends at 30.8, so it stays inside the candy.
void LollipopTree(Painter& p, Vec2 foot, float h, Color top) {
    p.Fill(Shape::Capsule(foot, foot - Vec2{0, h}, 8.f), Color{250, 236, 240, 230});
    Vec2 c = foot - Vec2{0, h};
    p.Fill(Shape::Circle(c, h * 0.32f).Grown(3.f), Shade(top, -0.4f));
    p.Fill(Shape::Circle(c, h * 0.32f), Paint::Radial(c - Vec2{8, 8}, h * 0.4f, Shade(top, 0.4f), top));
    std::vector<Vec2> swirl;
    for (int i = 0; i <= 40; ++i) {
        // The angle reaches 5 pi, two and a half turns, while the distance from the centre grows
        // evenly with t.
        float t = float(i) / 40.f, a = t * 5.f * kPi;
        swirl.push_back(c + Vec2{std::cos(a), std::sin(a)} * (t * h * 0.28f));
    }
    p.Fill(Shape::Polyline(swirl, 4.f), Color{255, 255, 255, 180});
}

void Mid(Painter& p) {
    Cloud(p, {120, 300}, 1.1f, 150);
    Cloud(p, {420, 420}, 0.9f, 130);
    Cloud(p, {300, 180}, 0.6f, 100);
    p.Fill(Shape::Polygon(Hill(760.f, 70.f, 0.6f, 3)),
           Paint::Linear({0, 680}, {0, 960}, Color{196, 100, 190, 255}, Color{150, 70, 170, 255}));
    // The feet at y 730 and 720 lie a little below the rear hill's crest, about 705 and 693 at
    // those places, so the trees stand on the hill instead of floating above it.
    LollipopTree(p, {110, 730}, 110.f, Color{255, 120, 170, 255});
    LollipopTree(p, {440, 720}, 90.f, Color{120, 210, 255, 255});
    p.Fill(Shape::Polygon(Hill(840.f, 60.f, 2.2f, 2)),
           Paint::Linear({0, 780}, {0, 960}, Color{150, 76, 176, 255}, Color{110, 50, 150, 255}));
    // Along the crest only: the hill's closing sides at the picture's edges would show as
    // upright lines where copies of the layer meet on a wide screen.
    std::vector<Vec2> crest = Hill(840.f, 60.f, 2.2f, 2);
    crest.resize(crest.size() - 2);
    p.Stroke(Shape::Polyline(crest, 0.f), 5.f, Color{230, 150, 220, 120});
}

void Near(Painter& p) {
    // Candy canes and bushes framing the bottom corners.
    auto cane = [&](Vec2 foot, float h, float dir) {
        std::vector<Vec2> pts{foot, foot - Vec2{0, h}};
        // The hook is a half circle whose centre lies 26 to the side of the shaft's top. For dir 1
        // the arc goes from pi to 2 pi, over the top and down on the right; dir -1 mirrors it with
        // 0 to -pi.
        auto arc = ArcPoints(foot - Vec2{-dir * 26.f, h}, 26.f, dir > 0 ? kPi : 0.f, dir > 0 ? 2.f * kPi : -kPi, 16);
        pts.insert(pts.end(), arc.begin(), arc.end());
        Shape s = Shape::Polyline(pts, 22.f);
        p.Fill(s.Grown(4.f), Color{90, 20, 60, 255});
        p.Fill(s, Color{255, 250, 250, 255});
        Mask m = p.Cover(s);
        // The stripes are long diagonals that reach far past the cane, and the clip cuts them to
        // its shape. It must be popped before the bushes are drawn, or they would be cut as well.
        p.PushClip(m);
        for (float k = -400.f; k < 400.f; k += 26.f)
            p.Fill(Shape::Capsule(foot + Vec2{-200, k - 200}, foot + Vec2{200, k + 200}, 10.f),
                   Color{236, 40, 80, 255});
        p.PopClip();
    };
    cane({40, 980}, 170.f, 1.f);
    cane({500, 990}, 130.f, -1.f);
    for (int i = 0; i < 9; ++i) {
        // Centres 68 apart with radii of at least 44 overlap into a closed hedge from x 0 to 544.
        // They sit 10 below the bottom edge, so only the tops show.
        float x = float(i) * 68.f;
        float r = 44.f + 16.f * std::fabs(Jitter(31, i));
        Vec2 c{x, 960.f + 10.f};
        p.Fill(Shape::Circle(c, r + 4.f), Color{60, 20, 80, 255});
        p.Fill(Shape::Circle(c, r),
               Paint::Radial(c - Vec2{10, r * 0.6f}, r * 1.4f, Color{130, 220, 120, 255}, Color{40, 140, 80, 255}));
    }
    // Bunting across the top corners.
    const Color flags[] = {{255, 90, 120, 255}, {255, 200, 60, 255}, {90, 190, 255, 255}, {140, 230, 120, 255}};
    for (int side = 0; side < 2; ++side) {
        Vec2 a = side ? Vec2{540, 20} : Vec2{0, 20}, b = side ? Vec2{360, 70} : Vec2{180, 70};
        std::vector<Vec2> rope;
        for (int i = 0; i <= 16; ++i) {
            float t = float(i) / 16.f;
            // The sine adds a sag of 30 at the middle and none at the ends: halfway the rope hangs
            // at y 45 + 30 = 75.
            rope.push_back(Vec2::Lerp(a, b, t) + Vec2{0, std::sin(t * kPi) * 30.f});
        }
        p.Fill(Shape::Polyline(rope, 3.f), Color{255, 240, 220, 230});
        // Flags start at points 1, 4, 7, 10 and 13, each two points wide with one point's gap. The
        // last one reads point 15, inside the rope's 17.
        for (int i = 1; i < 16; i += 3) {
            Vec2 r = rope[size_t(i)], r2 = rope[size_t(i + 2)];
            Vec2 tip = (r + r2) * 0.5f + Vec2{0, 34};
            Shape flag = Shape::Polygon({r, r2, tip});
            p.Fill(flag.Grown(2.f), Color{80, 30, 80, 220});
            p.Fill(flag, flags[(i / 3 + side) % 4]);
        }
    }
    for (int i = 0; i < 10; ++i) {
        Vec2 at{270.f + Jitter(41, i) * 250.f, 480.f + Jitter(42, i) * 400.f};
        p.Fill(Shape::Star(at, 6.f + 4.f * std::fabs(Jitter(43, i)), 1.2f, 4), Color{255, 255, 255, 150});
    }
}
}  // namespace

void AddBackgroundJobs(std::vector<PictureJob>& jobs) {
    // A designWidth of 0 makes the painters' numbers design pixels; at 100 pixels per unit a layer
    // is 5.4 units wide.
    jobs.push_back(CanvasJob("bg_far", kW, kH, 100.f, 0.f, Far));
    jobs.push_back(CanvasJob("bg_mid", kW, kH, 100.f, 0.f, Mid));
    jobs.push_back(CanvasJob("bg_near", kW, kH, 100.f, 0.f, Near));
}
