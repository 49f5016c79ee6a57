/*
 * Draws seven desserts, picked by PaintDessert. Those made of several colours paint one shadow
 * under their parts first and then stack the parts from back to front, mostly with DrawBody's own
 * shadow turned off. Marks that would run over an edge are drawn between PushClip and PopClip with
 * the mask of the part they belong to, and the gloss comes at the end.
 */
#include <cmath>

#include "game/art/Families.h"
#include "game/art/Marks.h"

using namespace engine;

// Bakery and ice cream (the c set), pastel and creamy. They share a board with the sweets,
// so their outlines are all things the sweets never use: cups, cones, sticks and stacks.
namespace {

// Appends circles to what `parts` already holds; overlapping ones merge into a puffy outline once
// DrawBody joins them.
void Cloud(std::initializer_list<std::pair<Vec2, float>> blobs, std::vector<Shape>& parts) {
    for (auto& [c, r] : blobs) parts.push_back(Shape::Circle(c, r));
}

void Cupcake(Painter& p) {  // pink frosting, blue cup, a cherry
    Shape cup = Shape::Polygon(InsetPolygon({{24, 66}, {104, 66}, {90, 114}, {38, 114}}, 5.f)).Grown(5.f);
    std::vector<Shape> cream;
    Cloud({{{40, 62}, 18.f}, {{64, 50}, 24.f}, {{88, 62}, 18.f}, {{64, 68}, 22.f}}, cream);
    std::vector<Shape> all = cream;
    all.push_back(cup);
    // Frosting and cup share this shadow, so the frosting casts none on the cup.
    DrawShadow(p, all);
    Tone cupTone = ToneOf(Color{110, 196, 240, 255});
    DrawBody(p, {cup}, cupTone, {4.f, false});
    // The pleats lean towards the middle as the cup narrows: x = 42 ends near 46 and x = 86 near
    // 82.
    for (float x : {42.f, 56.f, 72.f, 86.f})
        p.Fill(Shape::Capsule({x, 72}, {x + (64 - x) * 0.18f, 110}, 4.f), cupTone.line, 0.55f);
    // Painted after the cup so that the cream hangs over the rim.
    Mask top = DrawBody(p, cream, ToneOf(Color{255, 150, 194, 255}), {4.f, false});
    MarkZigzag(p, {34, 66}, {94, 66}, 4, 4.f, 3.f, Color{255, 255, 255, 160});
    Shape cherry = Shape::Circle({66, 26}, 11.f);
    // The stalk goes first, and the cherry then covers its lower end.
    p.Fill(Shape::Polyline({{66, 18}, {70, 8}, {78, 4}}, 3.f), Color{60, 120, 40, 255});
    Ink(p, cherry, Color{220, 30, 50, 255}, Color{100, 10, 20, 255}, 3.f);
    p.Fill(Shape::Circle({62, 22}, 3.5f), Color{255, 255, 255, 200});
    DrawGloss(p, top, {54, 40}, {14, 8}, 0.6f);
}

void Cone(Painter& p) {  // mint scoop on a waffle cone
    Shape cone = Shape::Polygon(InsetPolygon({{34, 62}, {94, 62}, {64, 122}}, 4.f)).Grown(4.f);
    // The arc runs a little past a half circle, from left to right over the top, ending at about y
    // = 58 on both sides.
    std::vector<Vec2> scoop = ArcPoints({64, 50}, 32.f, kPi * 0.92f, kPi * 2.08f, 30);
    // A wavy lower lip where the scoop sits on the cone.
    for (int i = 0; i <= 12; ++i) {
        // Carries on from the arc's right end back to the left, so the outline does not cross
        // itself. The y value alternates: (96, 66), then (90.7, 72).
        float x = 96.f - float(i) * 64.f / 12.f;
        scoop.push_back({x, 66.f + ((i % 2) ? 6.f : 0.f)});
    }
    Shape ice = Shape::Polygon(InsetPolygon(scoop, 3.f)).Grown(3.f);
    DrawShadow(p, {cone, ice});
    Tone coneTone = ToneOf(Color{226, 164, 84, 255});
    Mask c = DrawBody(p, {cone}, coneTone, {4.f, false});
    // Two sets of slanting lines cross to make the waffle. They must come before the scoop, which
    // covers the top of the cone.
    MarkStripes(p, c, kPi * 0.3f, 12.f, 3.f, coneTone.line, 0.7f);
    MarkStripes(p, c, -kPi * 0.3f, 12.f, 3.f, coneTone.line, 0.7f);
    Mask top = DrawBody(p, {ice}, ToneOf(Color{126, 226, 184, 255}), {4.f, false});
    // The turn depends on x, so the chips lie at different angles yet come out the same on each
    // drawing.
    for (Vec2 d : {Vec2{50, 40}, Vec2{74, 34}, Vec2{80, 54}, Vec2{58, 58}, Vec2{40, 56}})
        p.Fill(Shape::Box(d, {3.5f, 2.5f}, 1.5f).Rotated(d.x * 0.1f, d), Color{80, 44, 24, 255});
    DrawGloss(p, top, {52, 34}, {14, 8}, 0.65f);
}

void Popsicle(Painter& p) {  // orange ice on a stick, two cream bands
    Shape stick = Shape::Box({64, 104}, {8, 16}, 7.f);
    Shape ice = Shape::Box({64, 56}, {30, 44}, 26.f);
    DrawShadow(p, {stick, ice});
    DrawBody(p, {stick}, ToneOf(Color{236, 200, 140, 255}), {4.f, false});
    Mask m = DrawBody(p, {ice}, ToneOf(Color{255, 134, 56, 255}), {4.f, false});
    p.PushClip(m);
    // The bands are 40 to each side where the ice is only 30, so the clip gives them ends that
    // follow the edge.
    for (float y : {58.f, 78.f}) p.Fill(Shape::Box({64, y}, {40, 4.5f}), Color{255, 244, 220, 255});
    p.PopClip();
    // Comes after the fills, so that it cuts through ice and outline alike. The mask `m` still
    // includes the bitten corner, so later marks must keep clear of it, as the gloss on the left
    // does.
    p.Erase(Shape::Circle({92, 20}, 11.f));  // a bite
    DrawGloss(p, m, {50, 34}, {8, 16}, 0.65f);
}

void Macaron(Painter& p) {  // lavender shells around cream
    Color lav{186, 146, 240, 255};
    Shape topShell = Shape::Box({64, 44}, {46, 18}, 18.f);
    Shape bottomShell = Shape::Box({64, 84}, {46, 18}, 18.f);
    Shape cream = Shape::Box({64, 64}, {42, 8}, 8.f);
    DrawShadow(p, {topShell, bottomShell});
    Tone t = ToneOf(lav);
    DrawBody(p, {bottomShell}, t, {4.f, false});
    // The filling overlaps both shells: it covers the lower one's top edge, and the upper shell,
    // painted next, covers the filling's.
    Ink(p, cream, Color{255, 250, 240, 255}, t.line, 3.f);
    Mask top = DrawBody(p, {topShell}, t, {4.f, false});
    // The ruffled foot under the top shell.
    std::vector<Vec2> ruffle;
    // Runs from x = 22 to 106, with y switching between 59 and 62.
    for (int i = 0; i <= 20; ++i) ruffle.push_back({22.f + float(i) * 4.2f, 60.f + ((i % 2) ? 2.f : -1.f)});
    p.Fill(Shape::Polyline(ruffle, 3.5f), Shade(lav, -0.3f));
    DrawGloss(p, top, {50, 36}, {22, 7}, 0.6f);
}

void CakeSlice(Painter& p) {  // a wedge with pink layers and a strawberry
    Shape wedge = Shape::Polygon(InsetPolygon({{12, 108}, {114, 108}, {114, 36}, {34, 62}}, 5.f)).Grown(5.f);
    Tone sponge = ToneOf(Color{250, 218, 150, 255});
    Mask m = DrawBody(p, {wedge}, sponge);
    p.PushClip(m);
    // The cream is cut far too large at the top and sides; the clip leaves just a slanting band
    // along the top of the wedge.
    p.Fill(Shape::Polygon({{0, 62}, {34, 66}, {128, 40}, {128, 20}, {0, 20}}).Moved({0, 4}), Color{255, 246, 236, 255});
    for (float y : {80.f, 96.f}) p.Fill(Shape::Box({64, y}, {64, 4}), Color{240, 90, 130, 255});
    p.PopClip();
    // Half a turn puts the berry's point at the bottom, and the move by -4 lifts it to make room
    // above the cake.
    Shape berry = Shape::Teardrop({90, 34}, 12.f, 20.f).Rotated(kPi, {90, 34});
    Ink(p, berry.Moved({0, -4}), Color{230, 40, 70, 255}, Color{110, 10, 30, 255}, 3.f);
    p.Fill(Shape::Star({90, 18}, 7.f, 3.f, 5), Color{60, 150, 50, 255});
    DrawGloss(p, m, {80, 54}, {20, 5}, 0.5f);
}

void Pudding(Painter& p) {  // a flan under dripping caramel
    Shape flan = Shape::Polygon(InsetPolygon({{38, 38}, {90, 38}, {106, 102}, {22, 102}}, 7.f)).Grown(7.f);
    Shape plate = Shape::Ellipse({64, 106}, 48.f, 9.f);
    DrawShadow(p, {plate, flan});
    Ink(p, plate, Color{236, 240, 250, 255}, Color{120, 130, 170, 255}, 3.f);
    // The default look keeps the flan's own shadow, which falls on the plate drawn just before.
    Mask m = DrawBody(p, {flan}, ToneOf(Color{255, 214, 92, 255}));
    p.PushClip(m);
    std::vector<Vec2> caramel{{0, 0}, {128, 0}, {128, 50}};
    // Walks the lower edge from right to left in steps of 16, with y alternating between 50 and 64
    // for the drips. The polygon spans the full width, and the clip trims it to the flan.
    for (int i = 0; i <= 8; ++i) {
        float x = 128.f - float(i) * 16.f;
        caramel.push_back({x, (i % 2) ? 64.f : 50.f});
    }
    p.Fill(Shape::Polygon(InsetPolygon(caramel, 3.f)).Grown(3.f), Color{150, 76, 26, 255});
    p.PopClip();
    DrawGloss(p, m, {52, 46}, {16, 6}, 0.7f);
}

void Gingerbread(Painter& p) {  // a gingerbread man with white icing
    // Head, trunk, one capsule through both arms and two legs overlap, so they merge into one
    // figure.
    std::vector<Shape> parts{Shape::Circle({64, 30}, 19.f), Shape::Box({64, 70}, {20, 26}, 12.f),
                             Shape::Capsule({30, 58}, {98, 58}, 20.f), Shape::Capsule({54, 84}, {40, 112}, 21.f),
                             Shape::Capsule({74, 84}, {88, 112}, 21.f)};
    Mask m = DrawBody(p, parts, ToneOf(Color{196, 114, 52, 255}));
    Color icing{255, 255, 255, 255};
    p.Fill(Shape::Circle({57, 27}, 3.5f), icing);
    p.Fill(Shape::Circle({71, 27}, 3.5f), icing);
    p.Fill(Shape::Polyline(ArcPoints({64, 30}, 9.f, 0.3f, kPi - 0.3f, 10), 3.f), icing);
    for (float y : {62.f, 74.f}) MarkDot(p, {64, y}, 4.5f, Color{240, 60, 80, 255}, Color{255, 255, 255, 255});
    // Short upright zigzags across the arms, as icing cuffs.
    for (float x : {34.f, 94.f}) MarkZigzag(p, {x, 50}, {x, 66}, 2, 3.f, 3.f, icing);
    DrawGloss(p, m, {54, 20}, {10, 6}, 0.5f);
}
}  // namespace

void PaintDessert(Painter& p, int index) {
    switch (index) {
        case 0: return Cupcake(p);
        case 1: return Cone(p);
        case 2: return Popsicle(p);
        case 3: return Macaron(p);
        case 4: return CakeSlice(p);
        case 5: return Pudding(p);
        // Index 6 and values outside 0..5 give the gingerbread man.
        default: return Gingerbread(p);
    }
}
