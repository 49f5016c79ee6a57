/*
 * Queues one drawing job per menu picture and holds the painters those jobs run. AddMenuJobs pairs
 * each picture's name and canvas size with a painter, which then builds its picture from back to
 * front in fixed coordinates, so a painter and the size it is queued with have to change together.
 * Scattered details take their places from Jitter with fixed seeds instead of stored lists. The
 * painters share no changing state, only constant colours and a few helpers, such as Glyph for the
 * white icons and Wave for the hills.
 */
#include <cmath>

#include "game/art/ArtJobs.h"
#include "game/art/GemStyle.h"

using namespace engine;

// The menus' own pictures: the main menu's three skies, the level map's meadow, nodes, trail
// and scenery, and the icons of the menu buttons. Same light and outlines as the board's set.
namespace {

// ---- backgrounds (portrait, drawn small: soft shapes stretch cleanly) -----------------------

constexpr int kBgW = 360, kBgH = 640;

// Everything that differs between the three skies. The hill colours are the shades at the top of
// each hill, which MenuSky darkens downwards; the alpha of glow sets its strength at the centre;
// stars chooses stars and a moon in place of clouds.
struct Sky {
    Color top, middle, bottom, hillFar, hillNear, glow;
    bool stars;
};

// Outline of a hill: 49 crest points 7.5 apart, then two corners that close it 4 below the canvas
// so the bottom edge never shows. The sine is shifted to 0..1, so the crest stays between baseY -
// amp and baseY; 500 and 50 give 450 to 500. `waves` counts half periods, so 3 means one and a
// half full waves.
std::vector<Vec2> Wave(float baseY, float amp, float phase, float waves) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= 48; ++i) {
        float x = float(i) * float(kBgW) / 48.f;
        pts.push_back({x, baseY - amp * (0.5f + 0.5f * std::sin(x / float(kBgW) * waves * kPi + phase))});
    }
    pts.push_back({float(kBgW), float(kBgH) + 4.f});
    pts.push_back({0.f, float(kBgH) + 4.f});
    return pts;
}

// The foot is the bottom of the stick and h its length. The head is centred on the stick's top
// with radius 0.3h, so the whole sweet is about 1.3h tall; the stick goes first so that the head
// covers its end.
void Lolly(Painter& p, Vec2 foot, float h, Color top) {
    p.Fill(Shape::Capsule(foot, foot - Vec2{0, h}, 5.f), Color{250, 240, 244, 235});
    Vec2 c = foot - Vec2{0, h};
    float r = h * 0.3f;
    p.Fill(Shape::Circle(c, r).Grown(2.f), Shade(top, -0.45f));
    p.Fill(Shape::Circle(c, r), Paint::Radial(c - Vec2{r * 0.3f, r * 0.3f}, r * 1.3f, Shade(top, 0.45f), top));
    std::vector<Vec2> swirl;
    // Two and a half turns, since t runs to 5 pi. The spiral stops at 0.85r, which leaves a margin
    // inside the head.
    for (int i = 0; i <= 36; ++i) {
        float t = float(i) / 36.f, a = t * 5.f * kPi;
        swirl.push_back(c + Vec2{std::cos(a), std::sin(a)} * (t * r * 0.85f));
    }
    p.Fill(Shape::Polyline(swirl, 2.6f), Color{255, 255, 255, 170});
}

void PuffCloud(Painter& p, Vec2 c, float s, Color tint) {
    // The parts are merged into one mask and filled once. The tint is translucent, so filling them
    // one by one would show denser patches where they overlap.
    Mask m;
    for (Shape part : {Shape::Circle(c + Vec2{-26, 4} * s, 20.f * s), Shape::Circle(c + Vec2{0, -8} * s, 28.f * s),
                       Shape::Circle(c + Vec2{28, 2} * s, 21.f * s),
                       Shape::Capsule(c + Vec2{-32, 14} * s, c + Vec2{36, 14} * s, 24.f * s)})
        m.Union(p.Cover(part));
    p.FillMask(m, Paint::Linear(c - Vec2{0, 34 * s}, c + Vec2{0, 26 * s}, tint,
                                Shade(tint, -0.12f).WithAlpha(uint8_t(tint.a * 0.8f))));
}

// Paints sky, glow, stars or clouds, far hill, lollipops, near hill and sprinkles, in that order,
// each layer over the last. The seed moves the scattered details and also shifts the phase of both
// hills, so each sky gets its own skyline.
void MenuSky(Painter& p, const Sky& k, int seed) {
    p.Fill(Shape::Box({180, 320}, {180, 320}),
           Paint::Linear({0, 0}, {0, 640}, {{0.f, k.top}, {0.55f, k.middle}, {1.f, k.bottom}}));
    // The outer colour is the glow itself at alpha 0, so the disc fades out without a visible
    // edge.
    p.Fill(Shape::Circle({180, 250}, 260.f), Paint::Radial({180, 250}, 260.f, k.glow, k.glow.WithAlpha(0)));
    if (k.stars) {
        for (int i = 0; i < 60; ++i) {
            Vec2 at{180.f + Jitter(seed, i) * 180.f, 170.f + Jitter(seed + 1, i) * 170.f};
            // The brightness has to fit a byte: with Jitter between -1 and 1 it runs from 110 to
            // 230.
            p.Fill(Shape::Circle(at, 0.7f + std::fabs(Jitter(seed + 2, i))),
                   Color{255, 255, 255, uint8_t(110 + 120 * std::fabs(Jitter(seed + 3, i)))});
        }
        for (int i = 0; i < 6; ++i)
            p.Fill(
                Shape::Star({180.f + Jitter(seed + 4, i) * 160.f, 150.f + Jitter(seed + 5, i) * 120.f}, 6.f, 1.2f, 4),
                Color{255, 255, 255, 210});
        // A crescent moon.
        p.Fill(Shape::Circle({286, 96}, 30.f),
               Paint::Radial({286, 96}, 60.f, Color{255, 250, 220, 90}, Color{255, 250, 220, 0}));
        p.Fill(Shape::Circle({286, 96}, 22.f), Color{255, 246, 200, 255});
        // The crescent is not cut out: a second disc in the sky's top colour hides the upper right
        // of the moon. It blends in because the moon sits high, at y 88 only a quarter of the way
        // to the middle colour at 0.55 * 640 = 352.
        p.Fill(Shape::Circle({296, 88}, 19.f), k.top);
    } else {
        // One cloud per band, 70 apart from y 120, with a nudge of about 20 at most, so the clouds
        // spread down the sky instead of bunching up.
        for (int i = 0; i < 4; ++i)
            PuffCloud(p, {180.f + Jitter(seed, i) * 170.f, 120.f + float(i) * 70.f + Jitter(seed + 1, i) * 20.f},
                      0.7f + 0.3f * std::fabs(Jitter(seed + 2, i)), Color{255, 255, 255, 150});
    }
    p.Fill(Shape::Polygon(Wave(500.f, 50.f, 0.3f + float(seed) * 0.4f, 3.f)),
           Paint::Linear({0, 440}, {0, 640}, k.hillFar, Shade(k.hillFar, -0.15f)));
    // The lollipops go between the hills so that they stand in front of the far one. The near
    // crest lies between 535 and 575, below the lowest foot at 500, so it does not cover them.
    Lolly(p, {60, 490}, 70.f, Color{255, 120, 170, 255});
    Lolly(p, {300, 480}, 60.f, Color{120, 210, 255, 255});
    Lolly(p, {250, 500}, 40.f, Color{255, 210, 80, 255});
    p.Fill(Shape::Polygon(Wave(575.f, 40.f, 2.f + float(seed), 2.f)),
           Paint::Linear({0, 530}, {0, 640}, k.hillNear, Shade(k.hillNear, -0.2f)));
    // The highlight follows the near hill's edge only while its Wave arguments are the same as
    // those of the fill above.
    p.Stroke(Shape::Polyline(Wave(575.f, 40.f, 2.f + float(seed), 2.f), 0.f), 3.f, Color{255, 255, 255, 70});
    // Sprinkles on the near hill.
    const Color sprinkle[] = {{255, 90, 130, 255}, {255, 220, 80, 255}, {110, 200, 255, 255}, {255, 255, 255, 255}};
    for (int i = 0; i < 26; ++i) {
        Vec2 at{180.f + Jitter(seed + 7, i) * 175.f, 610.f + Jitter(seed + 8, i) * 24.f};
        // A stick looks the same after half a turn, so angles between -pi and pi cover every
        // direction. The offset d is half its length, 5 to each side of the centre.
        float a = Jitter(seed + 9, i) * kPi;
        Vec2 d{std::cos(a) * 5.f, std::sin(a) * 5.f};
        p.Fill(Shape::Capsule(at - d, at + d, 3.f), sprinkle[i % 4]);
    }
}

// The order fixes the picture names: entry 0 becomes bg_menu_1 and entry 2 bg_menu_3. AddMenuJobs
// loops over exactly three, so its bound has to follow the size of this table.
const Sky kSkies[] = {
    // day
    {{86, 170, 255, 255},
     {150, 210, 255, 255},
     {214, 240, 255, 255},
     {120, 214, 130, 255},
     {70, 176, 96, 255},
     {255, 255, 230, 120},
     false},
    // sunset
    {{96, 60, 170, 255},
     {236, 120, 170, 255},
     {255, 196, 150, 255},
     {200, 110, 190, 255},
     {150, 70, 170, 255},
     {255, 230, 200, 120},
     false},
    // night
    {{22, 22, 72, 255},
     {60, 44, 130, 255},
     {120, 80, 170, 255},
     {70, 60, 150, 255},
     {44, 36, 110, 255},
     {160, 140, 255, 70},
     true},
};

// The level map's ground under the path: a candy meadow, light enough for the nodes to read.
void MapMeadow(Painter& p) {
    p.Fill(Shape::Box({180, 320}, {180, 320}),
           Paint::Linear({0, 0}, {0, 640}, Color{150, 226, 140, 255}, Color{104, 200, 120, 255}));
    // Large pale patches at alpha 22, each barely visible, which build up where they overlap.
    // Centres may fall up to 10 outside the canvas, so some patches are cut by the edge. Each
    // Jitter call in this painter has its own seed, 51 to 58, so positions and sizes do not follow
    // one another.
    for (int i = 0; i < 14; ++i) {
        Vec2 at{180.f + Jitter(51, i) * 190.f, 320.f + Jitter(52, i) * 330.f};
        float r = 40.f + 36.f * std::fabs(Jitter(53, i));
        p.Fill(Shape::Ellipse(at, r, r * 0.55f), Color{255, 255, 255, 22});
    }
    // Grass blades: each rises 7 from its foot and leans up to 3 to either side.
    for (int i = 0; i < 90; ++i) {
        Vec2 at{180.f + Jitter(54, i) * 180.f, 320.f + Jitter(55, i) * 320.f};
        p.Fill(Shape::Capsule(at, at + Vec2{Jitter(56, i) * 3.f, -7.f}, 2.2f), Color{60, 150, 80, 90});
    }
    const Color petals[] = {{255, 255, 255, 200}, {255, 200, 230, 200}, {255, 236, 140, 200}};
    for (int i = 0; i < 22; ++i) {
        Vec2 at{180.f + Jitter(57, i) * 170.f, 320.f + Jitter(58, i) * 310.f};
        // Five petals 72 degrees apart. Their centres are about 3.5 from one another and their
        // radius is 2.4, so they overlap into one flower, and the yellow middle goes on last to
        // cover the join.
        for (int k = 0; k < 5; ++k) {
            float a = float(k) * 2.f * kPi / 5.f;
            p.Fill(Shape::Circle(at + Vec2{std::cos(a), std::sin(a)} * 3.f, 2.4f), petals[i % 3]);
        }
        p.Fill(Shape::Circle(at, 1.8f), Color{255, 190, 60, 230});
    }
}

// ---- map pieces ------------------------------------------------------------------------------

// A level node: a thick candy disc with a rim, seen slightly from above.
void Node(Painter& p, Color base, bool glow) {
    Vec2 c{100, 96};
    // The halo has to go first. It fades out at radius 96 and the outlined disc covers the inner
    // 68, so a ring of 28 is left showing at the sides.
    if (glow)
        p.Fill(Shape::Circle(c, 96.f), Paint::Radial(c, 96.f, Color{255, 255, 200, 200}, Color{255, 255, 200, 0}));
    Tone t = ToneOf(base, 0.6f);
    p.Shadow(Shape::Ellipse(c + Vec2{0, 18}, 70.f, 56.f), {0, 6}, 6.f, Color{0, 40, 0, 110});
    // The thickness comes from the offset base: its lower edge is at 96 + 12 + 64 = 172, while the
    // outlined disc painted over it ends at 96 + 68 = 164, so 8 units of base show below.
    p.Fill(Shape::Ellipse(c + Vec2{0, 12}, 72.f, 64.f), t.line);
    p.Fill(Shape::Ellipse(c + Vec2{0, 10}, 66.f, 58.f), t.dark);
    p.Fill(Shape::Circle(c, 68.f), t.line);
    Shape top = Shape::Circle(c, 62.f);
    p.Fill(top, Paint::Radial(c - Vec2{18, 22}, 90.f, t.light, t.base));
    p.Stroke(Shape::Circle(c, 50.f), 5.f, Color{255, 255, 255, 80});
    // Only the top face goes into the gloss mask, not the rim or the base.
    Mask m = p.Cover(top);
    DrawGloss(p, m, c - Vec2{18, 30}, {30, 14}, 0.55f);
}

void Trail(Painter& p) {
    // Stacked discs of radius 16, 15 and 12. The shadow is 2 lower, so it ends at y 38, just
    // inside the 40 high canvas, and shows mainly below the dot.
    Vec2 c{20, 20};
    p.Fill(Shape::Circle(c + Vec2{0, 2}, 16.f), Color{60, 40, 30, 80});
    p.Fill(Shape::Circle(c, 15.f), Color{150, 90, 60, 255});
    p.Fill(Shape::Circle(c, 12.f),
           Paint::Radial(c - Vec2{4, 4}, 16.f, Color{255, 244, 220, 255}, Color{240, 210, 170, 255}));
}

// The marker over the node to play next: a heart-shaped pin.
void Marker(Painter& p) {
    // The half turn is about the point the teardrop was built on, so it flips end for end without
    // moving away from the heart and gloss placed for it below.
    Shape pin = Shape::Teardrop({64, 56}, 40.f, 60.f).Rotated(kPi, {64, 56});
    Tone t = ToneOf(Color{255, 70, 120, 255});
    DrawShadow(p, {pin});
    Mask m = DrawBody(p, {pin}, t, {5.f, false});
    p.Fill(Shape::Heart({64, 52}, 17.f), Color::White());
    DrawGloss(p, m, {48, 36}, {12, 8}, 0.6f);
}

void Tree(Painter& p) {
    Vec2 foot{64, 150};
    p.Fill(Shape::Ellipse(foot, 34.f, 9.f), Color{0, 60, 0, 70});
    // The trunk runs up to y 70, well inside the crown, which is painted later and hides its top
    // end.
    p.Fill(Shape::Capsule(foot, {64, 70}, 12.f).Grown(3.f), Color{110, 60, 40, 255});
    p.Fill(Shape::Capsule(foot, {64, 70}, 12.f), Color{190, 120, 70, 255});
    Tone t = ToneOf(Color{90, 200, 100, 255});
    std::vector<Shape> crown{Shape::Circle({64, 52}, 40.f), Shape::Circle({34, 72}, 26.f),
                             Shape::Circle({94, 72}, 26.f)};
    // All three circles go into one DrawBody call, which returns a single mask, so the gloss can
    // run across their joints.
    Mask m = DrawBody(p, crown, t, {4.f, false});
    // Fruits are spaced evenly in x, from 40 to 88 in steps of 12, and only their height varies,
    // from y 48 down to about 78, which keeps them on the crown.
    for (int i = 0; i < 5; ++i)
        p.Fill(Shape::Circle({40.f + float(i) * 12.f, 48.f + std::fabs(Jitter(61, i)) * 30.f}, 5.f),
               Color{255, 90, 110, 255});
    DrawGloss(p, m, {50, 32}, {18, 10}, 0.5f);
}

void Bush(Painter& p) {
    p.Fill(Shape::Ellipse({64, 112}, 52.f, 10.f), Color{0, 60, 0, 70});
    Tone t = ToneOf(Color{70, 180, 96, 255});
    // The box fills the gaps between the circles near the ground and gives the bush a flat foot at
    // y 112, where the ground shadow is centred.
    Mask m = DrawBody(p,
                      {Shape::Circle({40, 86}, 28.f), Shape::Circle({70, 74}, 34.f), Shape::Circle({96, 90}, 24.f),
                       Shape::Box({66, 100}, {48, 12}, 10.f)},
                      t, {4.f, false});
    const Color berries[] = {{255, 80, 120, 255}, {255, 220, 70, 255}, {120, 190, 255, 255}};
    // Six berries use the three colours twice over, evenly spaced in x from 30 to 100, with only
    // the height left to Jitter.
    for (int i = 0; i < 6; ++i)
        p.Fill(Shape::Circle({30.f + float(i) * 14.f, 72.f + std::fabs(Jitter(62, i)) * 24.f}, 5.f), berries[i % 3]);
    DrawGloss(p, m, {60, 56}, {20, 8}, 0.5f);
}

void Cane(Painter& p) {
    // The stem goes up to (58, 50), exactly where the arc begins: its centre is at x 80 and its
    // radius 22. The hook then passes over the top at y 28 and ends at (102, 50).
    std::vector<Vec2> pts{{58, 150}, {58, 50}};
    auto arc = ArcPoints({80, 50}, 22.f, kPi, 2.f * kPi, 16);
    pts.insert(pts.end(), arc.begin(), arc.end());
    Shape s = Shape::Polyline(pts, 18.f);
    p.Fill(Shape::Ellipse({64, 152}, 26.f, 6.f), Color{0, 60, 0, 70});
    p.Fill(s.Grown(3.f), Color{120, 20, 50, 255});
    p.Fill(s, Color{255, 252, 252, 255});
    p.PushClip(p.Cover(s));
    // Each stripe climbs 90 across the canvas, so k has to run well past the bottom: the last one
    // starts at 192 on the left edge and meets the stem at about y 151, near its foot. The clip
    // keeps the stripes inside the cane, and the pop below must match it.
    for (float k = -160.f; k < 200.f; k += 22.f)
        p.Fill(Shape::Capsule({0, k}, {128, k - 90.f}, 8.f), Color{236, 44, 84, 255});
    p.PopClip();
}

// ---- icons (128 grid) ------------------------------------------------------------------------

const Color kGlyph{255, 255, 255, 255}, kGlyphLine{40, 30, 70, 255};

// Merges the grown parts into one outline and the plain parts into one body, so parts that overlap
// read as a single figure with no line between them. The gradient spans the whole icon, not each
// part. Outlines are 6 wide, so a gap of less than 12 between two parts fills up with the line
// colour.
void Glyph(Painter& p, const std::vector<Shape>& parts) {
    Mask m;
    for (const Shape& s : parts) m.Union(p.Cover(s.Grown(6.f)));
    p.ShadowMask(m, {0, 4}, 2.f, Color{0, 0, 0, 90});
    p.FillMask(m, kGlyphLine);
    Mask body;
    for (const Shape& s : parts) body.Union(p.Cover(s));
    p.FillMask(body, Paint::Linear({0, 20}, {0, 110}, kGlyph, Color{220, 226, 240, 255}));
}

void Gift(Painter& p) {
    Tone box = ToneOf(Color{255, 90, 130, 255});
    Tone ribbon = ToneOf(Color{255, 214, 70, 255});
    DrawShadow(p, {Shape::Box({64, 82}, {42, 34}, 8.f)});
    Mask m = DrawBody(p, {Shape::Box({64, 84}, {40, 32}, 8.f)}, box, {4.f, false});
    DrawBody(p, {Shape::Box({64, 50}, {48, 12}, 6.f)}, box, {4.f, false});
    // The ribbon goes on after both box and lid, since it runs over both: from y 44, within the
    // lid, to 116, the bottom of the box.
    p.Fill(Shape::Box({64, 80}, {9, 36}), ribbon.base);
    p.Fill(Shape::Box({64, 80}, {9, 36}).Grown(-3.f), ribbon.light);
    // The sign s mirrors the bow: loops at x 44 and 84 tilt in opposite directions about their own
    // centres. The knot comes after them and covers their inner ends.
    for (float s : {-1.f, 1.f}) {
        Shape loop = Shape::Ellipse({64.f + s * 20.f, 30.f}, 20.f, 12.f).Rotated(s * 0.5f, {64.f + s * 20.f, 30.f});
        p.Fill(loop.Grown(3.f), ribbon.line);
        p.Fill(loop, ribbon.base);
        p.Fill(Shape::Ellipse({64.f + s * 20.f, 30.f}, 9.f, 5.f), ribbon.dark);
    }
    p.Fill(Shape::Circle({64, 36}, 9.f).Grown(3.f), ribbon.line);
    p.Fill(Shape::Circle({64, 36}, 9.f), ribbon.light);
    DrawGloss(p, m, {46, 70}, {12, 6}, 0.5f);
}

// Both states share the box, straps and lock. What differs is the order: the open lid and the glow
// go behind the box, while the coins and the closed lid go in front of it.
void Chest(Painter& p, bool open) {
    Tone wood = ToneOf(Color{200, 120, 60, 255});
    Tone gold = ToneOf(Color{255, 200, 50, 255});
    DrawShadow(p, {Shape::Box({64, 86}, {48, 28}, 8.f)});
    if (open) {
        p.Fill(Shape::Circle({64, 64}, 52.f),
               Paint::Radial({64, 64}, 52.f, Color{255, 250, 190, 220}, Color{255, 250, 190, 0}));
        DrawBody(p, {Shape::Box({64, 40}, {46, 14}, 10.f)}, wood, {4.f, false});
    }
    Mask m = DrawBody(p, {Shape::Box({64, 88}, {46, 26}, 6.f)}, wood, {4.f, false});
    if (open) {
        // The coins sit along the box's upper edge at y 62, varied by up to about 6, and are
        // painted over the box so that they seem to heap up at its rim.
        for (int i = 0; i < 5; ++i)
            p.Fill(Shape::Circle({40.f + float(i) * 12.f, 62.f + std::fabs(Jitter(71, i)) * 6.f}, 8.f), gold.light);
    } else {
        DrawBody(p, {Shape::Box({64, 56}, {48, 18}, 12.f)}, wood, {4.f, false});
        p.Fill(Shape::Box({64, 58}, {48, 4}), gold.base);
    }
    for (float x : {30.f, 98.f}) p.Fill(Shape::Box({x, 80}, {5, 34}), gold.base);
    // The lock is centred on y 74, which is the lower edge of the closed lid (56 + 18), so it
    // spans the seam.
    p.Fill(Shape::Box({64, 74}, {10, 12}, 3.f).Grown(2.f), gold.line);
    p.Fill(Shape::Box({64, 74}, {10, 12}, 3.f), gold.light);
    p.Fill(Shape::Circle({64, 72}, 3.f), gold.line);
    DrawGloss(p, m, {48, 80}, {14, 5}, 0.4f);
}

void Book(Painter& p) {
    // Insetting the corners by 4 and then growing the shape by 4 keeps its size but rounds the
    // corners. The other polygon icons use the same pair, and the two amounts have to match.
    Shape left = Shape::Polygon(InsetPolygon({{14, 32}, {62, 40}, {62, 108}, {14, 98}}, 4.f)).Grown(4.f);
    Shape right = Shape::Polygon(InsetPolygon({{66, 40}, {114, 32}, {114, 98}, {66, 108}}, 4.f)).Grown(4.f);
    // The pages are only 4 apart, less than their two outlines together, so the gap between them
    // turns into a dark spine.
    Glyph(p, {left, right});
    for (float y : {54.f, 66.f, 78.f}) {
        // The text lines slope down towards the spine on both sides, following the slant of the
        // pages' top edges.
        p.Fill(Shape::Capsule({24, y - 2}, {52, y + 3}, 3.f), Color{150, 160, 200, 255});
        p.Fill(Shape::Capsule({76, y + 3}, {104, y - 2}, 3.f), Color{150, 160, 200, 255});
    }
}

void Question(Painter& p) {
    // The hook starts at the left, goes over the top and curls back to just right of the middle,
    // at about (71, 69), so the short last segment to (64, 78) forms the stem.
    std::vector<Vec2> hook = ArcPoints({64, 46}, 24.f, kPi * 1.05f, kPi * 2.4f, 20);
    hook.push_back({64, 78});
    Glyph(p, {Shape::Polyline(hook, 16.f), Shape::Circle({64, 104}, 10.f)});
}

void Exit(Painter& p) {
    // A door standing open with an arrow leaving through it.
    Shape frame = Shape::Polyline({{66, 24}, {26, 24}, {26, 104}, {66, 104}}, 12.f);
    // The shaft starts at x 50, inside the door frame, whose right side is open, and runs into the
    // head, which starts at x 88. The overlap lets Glyph join them into one arrow.
    Shape arrow = Shape::Capsule({50, 64}, {96, 64}, 16.f);
    Shape head = Shape::Polygon(InsetPolygon({{88, 38}, {118, 64}, {88, 90}}, 6.f)).Grown(6.f);
    Glyph(p, {frame, arrow, head});
}

void ShieldIcon(Painter& p) {
    std::vector<Vec2> outline{{64, 14}, {108, 30}, {104, 70}, {64, 116}, {24, 70}, {20, 30}};
    Shape shield = Shape::Polygon(InsetPolygon(outline, 6.f)).Grown(6.f);
    Glyph(p, {shield});
    // The blue panel is the same shield shrunk by 10, so an even white border of that width is
    // left from the glyph beneath.
    Mask m = p.Cover(shield.Grown(-10.f));
    p.FillMask(m, Paint::Linear({0, 20}, {0, 110}, Color{110, 200, 255, 255}, Color{40, 110, 220, 255}));
    p.Fill(Shape::Polyline({{46, 64}, {60, 78}, {84, 48}}, 10.f), Color::White());
}

void Check(Painter& p) {
    Tone t = ToneOf(Color{80, 210, 90, 255});
    Mask m = DrawBody(p, {Shape::Circle({64, 64}, 50.f)}, t);
    // The tick is painted twice, grown by 3 in the line colour and then in white, so both point
    // lists must stay the same.
    p.Fill(Shape::Polyline({{38, 66}, {56, 84}, {92, 46}}, 14.f).Grown(3.f), t.line);
    p.Fill(Shape::Polyline({{38, 66}, {56, 84}, {92, 46}}, 14.f), Color::White());
    DrawGloss(p, m, {48, 40}, {18, 10}, 0.5f);
}

void Back(Painter& p) {
    // The shaft starts at x 48, inside the head that ends at x 66, so the two merge into one
    // arrow.
    Glyph(p, {Shape::Capsule({48, 64}, {106, 64}, 24.f),
              Shape::Polygon(InsetPolygon({{66, 22}, {16, 64}, {66, 106}}, 8.f)).Grown(8.f)});
}

void Prev(Painter& p) { Glyph(p, {Shape::Polygon(InsetPolygon({{90, 22}, {30, 64}, {90, 106}}, 10.f)).Grown(10.f)}); }

void Forward(Painter& p) {
    // Mirror image of Prev about x 64: 90 becomes 38 and 30 becomes 98. A change to one needs the
    // same change in the other.
    Glyph(p, {Shape::Polygon(InsetPolygon({{38, 22}, {98, 64}, {38, 106}}, 10.f)).Grown(10.f)});
}

void GridIcon(Painter& p) {
    std::vector<Shape> cells;
    // Cells are 24 wide and 34 apart, which leaves gaps of 10. That is less than two outlines of
    // 6, so the nine cells sit on one dark tile instead of having separate rims.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            cells.push_back(Shape::Box({30.f + float(x) * 34.f, 30.f + float(y) * 34.f}, {12, 12}, 4.f));
    Glyph(p, cells);
}

void MapIcon(Painter& p) {
    // The top and bottom edges step up and down by 12 together, so the sheet stays 80 tall at each
    // fold and looks like creased paper.
    Shape sheet =
        Shape::Polygon(
            InsetPolygon({{14, 30}, {46, 18}, {82, 30}, {114, 18}, {114, 98}, {82, 110}, {46, 98}, {14, 110}}, 5.f))
            .Grown(5.f);
    Glyph(p, {sheet});
    p.Fill(Shape::Polyline({{28, 92}, {48, 70}, {70, 80}, {98, 44}}, 5.f), Color{240, 90, 110, 255});
    p.Fill(Shape::Circle({98, 44}, 8.f), Color{240, 90, 110, 255});
}

void Trophy(Painter& p) {
    Tone gold = ToneOf(Color{255, 196, 40, 255});
    std::vector<Shape> cup{
        Shape::Polygon(InsetPolygon({{32, 20}, {96, 20}, {88, 64}, {64, 80}, {40, 64}}, 4.f)).Grown(4.f),
        Shape::Box({64, 90}, {8, 12}), Shape::Box({64, 106}, {28, 9}, 4.f)};
    // The handles go before the cup, which then hides their inner sides. The 4 wide stroke over
    // the 8 wide one leaves 2 of outline on each edge.
    p.Stroke(Shape::Ellipse({30, 40}, 14.f, 16.f), 8.f, gold.line);
    p.Stroke(Shape::Ellipse({98, 40}, 14.f, 16.f), 8.f, gold.line);
    p.Stroke(Shape::Ellipse({30, 40}, 14.f, 16.f), 4.f, gold.base);
    p.Stroke(Shape::Ellipse({98, 40}, 14.f, 16.f), 4.f, gold.base);
    Mask m = DrawBody(p, cup, gold);
    p.Fill(Shape::Star({64, 44}, 14.f, 6.f, 5), Color{255, 255, 230, 230});
    DrawGloss(p, m, {48, 32}, {10, 12}, 0.6f);
}

void Globe(Painter& p) {
    Tone sea = ToneOf(Color{70, 160, 255, 255});
    Mask m = DrawBody(p, {Shape::Circle({64, 64}, 50.f)}, sea);
    // The land and the grid lines are clipped to the sea's own mask so that none of them spill
    // over the edge. The clip ends before the gloss, which is given the same mask directly.
    p.PushClip(m);
    Color land{110, 210, 100, 255};
    p.Fill(Shape::Ellipse({44, 46}, 22.f, 16.f).Rotated(0.5f, {44, 46}), land);
    p.Fill(Shape::Ellipse({84, 80}, 20.f, 26.f).Rotated(-0.4f, {84, 80}), land);
    p.Fill(Shape::Ellipse({40, 92}, 12.f, 8.f), land);
    p.Stroke(Shape::Ellipse({64, 64}, 22.f, 50.f), 2.5f, Color{255, 255, 255, 110});
    p.Fill(Shape::Box({64, 64}, {50, 1.3f}), Color{255, 255, 255, 110});
    p.PopClip();
    DrawGloss(p, m, {46, 40}, {18, 12}, 0.6f);
}

// Round flag badges for the language button.
void FlagBadge(Painter& p, bool turkish) {
    Vec2 c{64, 64};
    Shape disc = Shape::Circle(c, 52.f);
    p.Shadow(disc, {0, 4}, 3.f, Color{0, 0, 0, 100});
    p.Fill(disc.Grown(6.f), Color::White());
    Mask m = p.Cover(disc);
    p.PushClip(m);
    if (turkish) {
        Color red{227, 10, 23, 255};
        p.Fill(disc, red);
        p.Fill(Shape::Circle({54, 64}, 26.f), Color::White());
        // The crescent is a red disc painted over the white one, 7 to the right. It reaches 7 + 21
        // = 28 from the white centre, past that disc's radius of 26, so the shape opens on the
        // right.
        p.Fill(Shape::Circle({61, 64}, 21.f), red);
        p.Fill(Shape::Star({86, 64}, 13.f, 5.5f, 5, -kPi * 0.5f), Color::White());
    } else {
        Color blue{1, 33, 105, 255}, red{200, 16, 46, 255};
        p.Fill(disc, blue);
        // The two signs give the two corner-to-corner diagonals. The second one's white cuts
        // through the first one's red in the middle, but the upright cross below is painted over
        // that crossing.
        for (float s : {-1.f, 1.f}) {
            p.Fill(Shape::Capsule({0, 64 - s * 64.f}, {128, 64 + s * 64.f}, 26.f), Color::White());
            p.Fill(Shape::Capsule({0, 64 - s * 64.f}, {128, 64 + s * 64.f}, 9.f), red);
        }
        // Both white bars go down before either red one; otherwise the second white bar would cut
        // the first red bar in two. The half widths of 20 and 12 leave 8 of white on each side.
        p.Fill(Shape::Box(c, {64, 20}), Color::White());
        p.Fill(Shape::Box(c, {20, 64}), Color::White());
        p.Fill(Shape::Box(c, {64, 12}), red);
        p.Fill(Shape::Box(c, {12, 64}), red);
    }
    p.Gloss(c - Vec2{14, 22}, {30, 16}, 0.45f);
    p.PopClip();
    // Stroked after the clip has ended, so the line can lie on both sides of the disc's edge and
    // cover the seam with the white ring.
    p.Stroke(disc, 4.f, Color{40, 30, 70, 255});
}

// The level button of the list: a rounded candy tile.
void LevelTile(Painter& p, Color base) {
    Tone t = ToneOf(base, 0.6f);
    Shape tile = Shape::Box({100, 96}, {84, 80}, 34.f);
    p.Shadow(tile, {0, 10}, 5.f, Color{0, 0, 0, 100});
    // Depth comes from lowered copies. Going down at the middle, the face ends at 176, its outline
    // at 181, the dark side at 184 and the outer outline at 176 + 10 + 5 = 191. The lower copies
    // must be painted first, as each later layer covers part of them.
    p.Fill(tile.Moved({0, 10}).Grown(5.f), t.line);
    p.Fill(tile.Moved({0, 8}), t.dark);
    p.Fill(tile.Grown(5.f), t.line);
    p.Fill(tile, Paint::Linear({0, 16}, {0, 176}, t.light, t.base));
    Mask m = p.Cover(tile);
    DrawGloss(p, m, {80, 44}, {52, 18}, 0.55f);
    p.PushClip(m);
    p.Stroke(tile.Grown(-10.f), 4.f, Color{255, 255, 255, 60});
    p.PopClip();
}

}  // namespace

// Appends to whatever the list already holds. The sizes follow from the painters' coordinates:
// Node is centred on (100, 96) for a 200 square canvas, and Tree and Cane need a height of 160
// because their feet stand at y 150.
void AddMenuJobs(std::vector<PictureJob>& jobs) {
    for (int i = 0; i < 3; ++i) {
        const Sky sky = kSkies[i];
        // The job outlives this pass of the loop, so it captures copies of sky and i. MenuSky uses
        // seed to seed + 9, and the seeds 80, 90 and 100 are ten apart, so no two skies share a
        // Jitter seed.
        jobs.push_back(CanvasJob("bg_menu_" + std::to_string(i + 1), kBgW, kBgH, 100.f, 0.f,
                                 [sky, i](Painter& p) { MenuSky(p, sky, 80 + 10 * i); }));
        // Applies to the job just pushed, so it has to come straight after push_back. All three
        // skies carry the same group name.
        jobs.back().turnGroup = "menu sky";
    }
    jobs.push_back(CanvasJob("map_bg", kBgW, kBgH, 100.f, 0.f, MapMeadow));
    jobs.push_back(CanvasJob("map_node", 200, 200, 100.f, 0.f, [](Painter& p) {
        Node(p, Color{255, 176, 40, 255}, false);
    }));
    jobs.push_back(CanvasJob("map_node_active", 200, 200, 100.f, 0.f, [](Painter& p) {
        Node(p, Color{255, 86, 150, 255}, true);
    }));
    jobs.push_back(CanvasJob("map_node_locked", 200, 200, 100.f, 0.f, [](Painter& p) {
        Node(p, Color{150, 160, 190, 255}, false);
    }));
    jobs.push_back(CanvasJob("map_trail", 40, 40, 100.f, 0.f, Trail));
    jobs.push_back(CanvasJob("map_marker", 128, 128, 100.f, kGrid, Marker));
    jobs.push_back(CanvasJob("map_tree", 128, 160, 100.f, kGrid, Tree));
    jobs.push_back(CanvasJob("map_bush", 128, 128, 100.f, kGrid, Bush));
    jobs.push_back(CanvasJob("map_cane", 128, 160, 100.f, kGrid, Cane));
    jobs.push_back(CanvasJob("level_tile", 200, 200, 100.f, 0.f, [](Painter& p) {
        LevelTile(p, Color{150, 100, 255, 255});
    }));
    jobs.push_back(CanvasJob("level_tile_done", 200, 200, 100.f, 0.f, [](Painter& p) {
        LevelTile(p, Color{255, 150, 40, 255});
    }));
    jobs.push_back(CanvasJob("level_tile_locked", 200, 200, 100.f, 0.f, [](Painter& p) {
        LevelTile(p, Color{150, 156, 180, 255});
    }));

    // The painter is a plain function pointer, so a lambda in the table cannot capture anything.
    // The chest and the flags therefore pass their flag as a constant inside the lambda.
    struct Icon {
        const char* name;
        void (*paint)(Painter&);
    };
    // clang-format off
    static const Icon icons[] = {
        {"icon_gift", Gift},
        {"icon_chest", [](Painter& p) { Chest(p, false); }},
        {"icon_chest_open", [](Painter& p) { Chest(p, true); }},
        {"icon_book", Book},
        {"icon_question", Question},
        {"icon_exit", Exit},
        {"icon_shield", ShieldIcon},
        {"icon_check", Check},
        {"icon_back", Back},
        {"icon_prev", Prev},
        {"icon_forward", Forward},
        {"icon_grid", GridIcon},
        {"icon_map", MapIcon},
        {"icon_trophy", Trophy},
        {"icon_globe", Globe},
        {"flag_en", [](Painter& p) { FlagBadge(p, false); }},
        {"flag_tr", [](Painter& p) { FlagBadge(p, true); }},
    };
    // clang-format on
    for (const Icon& icon : icons) jobs.push_back(CanvasJob(icon.name, 128, 128, 100.f, kGrid, icon.paint));
}
