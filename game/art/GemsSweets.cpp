/*
 * Paints three families of four sweets each, chosen by index through PaintHardCandy, PaintIce and
 * PaintLolly. Hard candies get their look from Glassy and ice from the Frost tones, so a change in
 * either restyles that whole family. Lollies follow a fixed order: one shadow for head and stick,
 * then the stick, then the head over its top end, then the mark and gloss.
 */
#include <cmath>

#include "game/art/Families.h"
#include "game/art/Marks.h"

using namespace engine;

// Hard candies (glassy, with a strong shine), ice (pale and frosty) and lollipop candies
// (a head on a stick).
namespace {

// Strengthens the inner light and shade and leaves the other BodyLook settings at their defaults.
// The returned mask lets the caller clip patterns and gloss to the candy.
Mask Glassy(Painter& p, const std::vector<Shape>& parts, Color color) {
    BodyLook look;
    look.innerLight = 0.6f;
    look.innerShade = 0.45f;
    return DrawBody(p, parts, ToneOf(color, 0.55f), look);
}

void Humbug(Painter& p) {  // teal sphere with white spiral bands
    Color teal{24, 186, 176, 255};
    Mask m = Glassy(p, {Shape::Circle({64, 64}, 46.f)}, teal);
    p.PushClip(m);
    for (int i = 0; i < 3; ++i) {
        std::vector<Vec2> arm;
        for (int k = 0; k <= 30; ++k) {
            float t = float(k) / 30.f;
            // The arms start a third of a turn apart and twist by 2.2 radians on the way out. They
            // run to radius 52, past the candy's 46, so the clip cuts their ends flush with the
            // edge.
            float a = float(i) * 2.f * kPi / 3.f + t * 2.2f;
            arm.push_back(Vec2{64, 64} + Vec2{std::cos(a), std::sin(a)} * (t * 52.f));
        }
        p.Fill(Shape::Polyline(arm, 9.f), Color{255, 255, 255, 230});
    }
    p.PopClip();
    DrawGloss(p, m, {46, 42}, {18, 12}, 0.85f);
}

void Cushion(Painter& p) {  // red pillow with an embossed square
    Color red{228, 36, 56, 255};
    Shape pillow = Shape::Box({64, 64}, {40, 40}, 18.f).Rotated(kPi * 0.25f, {64, 64});
    Mask m = Glassy(p, {pillow}, red);
    Shape inner = Shape::Box({64, 64}, {18, 18}, 6.f).Rotated(kPi * 0.25f, {64, 64});
    // A dark rim 3 wide, then a face that goes from light at the upper left to near the base
    // colour at the lower right, makes the square look raised.
    p.Fill(inner.Grown(3.f), Shade(red, -0.4f));
    p.Fill(inner, Paint::Linear({50, 50}, {78, 78}, Shade(red, 0.5f), Shade(red, 0.05f)));
    DrawGloss(p, m, {52, 36}, {14, 8}, 0.85f);
}

void LemonDrop(Painter& p) {  // yellow triangle drop with a dot
    Color lemon{255, 220, 30, 255};
    Mask m = Glassy(p, {Shape::RegularPolygon({64, 52}, 66.f, 3, kPi, 20.f)}, lemon);
    MarkDot(p, {64, 46}, 12.f, Color{255, 150, 20, 255}, Color{150, 80, 0, 255});
    DrawGloss(p, m, {46, 34}, {16, 7}, 0.85f);
}

void Butterscotch(Painter& p) {  // amber oval disc with a ring
    Color amber{236, 146, 30, 255};
    Mask m = Glassy(p, {Shape::Ellipse({64, 64}, 50.f, 34.f)}, amber);
    // The same ellipse is stroked twice, so the 2-wide dark line runs down the middle of the
    // 6-wide light one with 2 units of light left on each side.
    p.Stroke(Shape::Ellipse({64, 64}, 32.f, 19.f), 6.f, Shade(amber, 0.55f));
    p.Stroke(Shape::Ellipse({64, 64}, 32.f, 19.f), 2.f, Shade(amber, -0.3f));
    DrawGloss(p, m, {46, 46}, {20, 8}, 0.85f);
}

Tone Frost(Color c) {
    // Just the light tone is forced to white; the rest still comes from the colour passed in,
    // which lets the four ice pieces differ in depth.
    Tone t = ToneOf(c, 0.6f);
    t.light = Color{255, 255, 255, 255};
    return t;
}

void IceCube(Painter& p) {
    // Seen from a corner: a hexagon outline with a bright top face and two side faces.
    Color ice{150, 216, 255, 255};
    Vec2 c{64, 64}, top{64, 12}, left{18, 38}, right{110, 38}, bl{18, 92}, br{110, 92}, bottom{64, 118};
    // The corners must be listed in order round the hexagon. c is left out because it is the inner
    // corner where the three faces meet.
    Shape cube = Shape::Polygon(InsetPolygon({top, right, br, bottom, bl, left}, 6.f)).Grown(6.f);
    Mask m = DrawBody(p, {cube}, Frost(ice));
    p.PushClip(m);
    // Two faces are tinted over the body and the left one keeps the body's own shading, which
    // gives three brightness levels. The clip keeps the tints inside the rounded corners.
    p.Fill(Shape::Polygon({top, right, c, left}), Color{255, 255, 255, 150});
    p.Fill(Shape::Polygon({c, right, br, bottom}), Color{40, 110, 200, 70});
    p.PopClip();
    // The three inner edges are drawn after the tints so that they cover the joins between the
    // faces.
    for (auto [from, to] : {std::pair{c, bottom}, std::pair{c, left}, std::pair{c, right}})
        p.Fill(Shape::Capsule(from, to, 3.f), Color{255, 255, 255, 200});
    for (auto [at, r] : {std::pair{Vec2{40, 78}, 5.f}, std::pair{Vec2{52, 96}, 3.5f}, std::pair{Vec2{88, 70}, 4.f}})
        p.Stroke(Shape::Circle(at, r), 2.f, Color{60, 120, 200, 200});
    DrawGloss(p, m, {56, 30}, {16, 7}, 0.6f);
}

void Icicles(Painter& p) {
    Color ice{110, 190, 250, 255};
    // The shards start at y 30 while the bar reaches down to 38, so they overlap by 8 and join it
    // as one body. Their lengths of 62, 88 and 50 keep the row uneven.
    std::vector<Shape> parts{Shape::Box({64, 26}, {48, 12}, 11.f),
                             Shape::Polygon(InsetPolygon({{22, 30}, {46, 30}, {34, 92}}, 3.f)).Grown(3.f),
                             Shape::Polygon(InsetPolygon({{50, 30}, {78, 30}, {64, 118}}, 3.f)).Grown(3.f),
                             Shape::Polygon(InsetPolygon({{82, 30}, {106, 30}, {94, 80}}, 3.f)).Grown(3.f)};
    Mask m = DrawBody(p, parts, Frost(ice));
    p.Fill(Shape::Box({64, 22}, {46, 7}, 7.f), Color{255, 255, 255, 255});
    for (Vec2 d : {Vec2{34, 70}, Vec2{64, 96}, Vec2{94, 62}})
        p.Fill(Shape::Teardrop(d, 3.f, 7.f), Color{255, 255, 255, 200});
    DrawGloss(p, m, {60, 50}, {4, 18}, 0.5f);
}

void Snowflake(Painter& p) {
    Color ice{90, 170, 240, 255};
    Vec2 c{64, 64};
    std::vector<Shape> arms;
    for (int i = 0; i < 6; ++i) {
        // Subtracting a quarter turn makes the first arm point straight up.
        float a = float(i) * kPi / 3.f - kPi * 0.5f;
        Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        arms.push_back(Shape::Capsule(c, c + d * 50.f, 11.f));
        Vec2 b = c + d * 30.f;
        // d + n and d - n lie 45 degrees to either side of the arm, so the twigs are about 15.6
        // long. Starting at 30, they reach 41 along the arm and stay short of its end at 50.
        arms.push_back(Shape::Capsule(b, b + (d + n) * 11.f, 8.f));
        arms.push_back(Shape::Capsule(b, b + (d - n) * 11.f, 8.f));
    }
    DrawBody(p, arms, Frost(ice));
    MarkStar(p, c, 12.f, Color::White(), Shade(ice, -0.5f), 6);
}

void Crystal(Painter& p) {
    Color ice{66, 136, 230, 255};
    std::vector<Vec2> shard{{64, 6}, {94, 34}, {94, 94}, {64, 122}, {34, 94}, {34, 34}};
    Mask m = DrawBody(p, {Shape::Polygon(InsetPolygon(shard, 3.f)).Grown(3.f)}, Frost(ice));
    p.PushClip(m);
    // The crystal is split down x 64: the right half is darkened and the left whitened, and the
    // ridge painted afterwards covers the join.
    p.Fill(Shape::Polygon({{64, 6}, {94, 34}, {94, 94}, {64, 122}}), Shade(ice, -0.2f), 0.7f);
    p.Fill(Shape::Polygon({{34, 34}, {64, 6}, {64, 122}, {34, 94}}), Color{255, 255, 255, 70});
    p.PopClip();
    p.Fill(Shape::Capsule({64, 14}, {64, 114}, 3.f), Color{255, 255, 255, 200});
    DrawSparkle(p, {48, 40}, 10.f);
}

// The lower end is fixed at (64, 114). Callers repeat this capsule, with its width of 10, in their
// DrawShadow call, so the numbers must change together. Call it before the head, which has to
// cover the top.
void Stick(Painter& p, Vec2 top) {
    Shape stick = Shape::Capsule(top, {64, 114}, 10.f);
    p.Fill(stick.Grown(3.f), Color{120, 110, 130, 255});
    p.Fill(stick, Paint::Linear({58, 0}, {70, 0}, Color{255, 255, 255, 255}, Color{210, 206, 220, 255}));
}

void RingLolly(Painter& p) {  // red and white rings
    Shape head = Shape::Circle({64, 48}, 40.f);
    DrawShadow(p, {head, Shape::Capsule({64, 80}, {64, 114}, 10.f)});
    Stick(p, {64, 80});
    Mask m = DrawBody(p, {head}, ToneOf(Color{236, 40, 60, 255}), {4.f, false});
    // With a width of 5 the rings cover 27.5 to 32.5, 15.5 to 20.5 and 4.5 to 9.5, so the red of
    // the head shows between them.
    for (float r : {30.f, 18.f, 7.f}) p.Fill(Shape::Ring({64, 48}, r, 5.f), Color{255, 255, 255, 230});
    DrawGloss(p, m, {48, 30}, {14, 8}, 0.75f);
}

void HeartLolly(Painter& p) {
    Shape head = Shape::Heart({64, 48}, 42.f);
    DrawShadow(p, {head, Shape::Capsule({64, 80}, {64, 114}, 10.f)});
    Stick(p, {64, 80});
    Mask m = DrawBody(p, {head}, ToneOf(Color{255, 96, 170, 255}), {4.f, false});
    MarkDot(p, {64, 48}, 10.f, Color::White(), Color{150, 30, 90, 255});
    DrawGloss(p, m, {44, 30}, {12, 8}, 0.75f);
}

void StarLolly(Painter& p) {
    Shape head = Shape::Star({64, 50}, 46.f, 24.f, 5, 0.f, 6.f);
    DrawShadow(p, {head, Shape::Capsule({64, 80}, {64, 114}, 10.f)});
    Stick(p, {64, 80});
    Mask m = DrawBody(p, {head}, ToneOf(Color{255, 206, 30, 255}), {4.f, false});
    MarkStripes(p, m, 0.f, 12.f, 4.f, Color{255, 140, 20, 255});
    DrawGloss(p, m, {54, 34}, {10, 7}, 0.75f);
}

void DiamondLolly(Painter& p) {
    std::vector<Shape> petals{Shape::Box({64, 46}, {30, 30}, 9.f).Rotated(kPi * 0.25f, {64, 46})};
    // The stick is added to a copy used for the shadow. Adding it to petals would make DrawBody
    // paint it green as part of the head.
    std::vector<Shape> all = petals;
    all.push_back(Shape::Capsule({64, 80}, {64, 114}, 10.f));
    DrawShadow(p, all);
    Stick(p, {64, 80});
    Mask m = DrawBody(p, petals, ToneOf(Color{70, 200, 120, 255}), {4.f, false});
    MarkPlus(p, {64, 46}, 11.f, 6.f, Color::White(), Color{20, 90, 50, 255});
    DrawGloss(p, m, {48, 30}, {12, 8}, 0.75f);
}
}  // namespace

// Here and in the two functions below, 3 and any index out of range give the last piece of the
// family.
void PaintHardCandy(Painter& p, int index) {
    switch (index) {
        case 0: return Humbug(p);
        case 1: return Cushion(p);
        case 2: return LemonDrop(p);
        default: return Butterscotch(p);
    }
}

void PaintIce(Painter& p, int index) {
    switch (index) {
        case 0: return IceCube(p);
        case 1: return Icicles(p);
        case 2: return Snowflake(p);
        default: return Crystal(p);
    }
}

void PaintLolly(Painter& p, int index) {
    switch (index) {
        case 0: return RingLolly(p);
        case 1: return HeartLolly(p);
        case 2: return StarLolly(p);
        default: return DiamondLolly(p);
    }
}
