/*
 * Queues the board's pictures: AddTileJobs wraps a paint function per tile in a CanvasJob and adds
 * the board frame. Breakable, Lock and Concrete take the hits left, 1 to 3, and derive the damage
 * from that number alone, so each wear stage is a picture of its own. Breakable and Concrete share
 * Crack and the kCracks table, while Lock is built from Chain and Padlock. Later paint covers
 * earlier paint and Erase cuts through what is already there, so the order of calls matters.
 */
#include <cmath>

#include "game/art/ArtJobs.h"
#include "game/art/GemStyle.h"
#include "game/art/Marks.h"

using namespace engine;

// Board tiles, one cell (128 px) each: the checkered floor and the three obstacle tiles,
// whose wear shows how many hits they have left.
namespace {

// A jagged crack from `from` along `angle`, with one side branch.
void Crack(Painter& p, Vec2 from, float angle, float length, int seed, Color dark, Color light) {
    std::vector<Vec2> pts{from};
    Vec2 at = from;
    int steps = 6;
    for (int i = 0; i < steps; ++i) {
        // The jitter is added to the original angle, not to the previous step's, so the crack
        // wobbles but keeps its heading.
        float a = angle + Jitter(seed, i) * 0.6f;
        at += Vec2{std::cos(a), std::sin(a)} * (length / float(steps));
        pts.push_back(at);
    }
    Shape main = Shape::Polyline(pts, 4.5f);
    // The light copy goes first and slightly down-right; the dark crack then covers all but a thin
    // edge of it, which reads as depth.
    p.Fill(main.Moved({1.2f, 1.2f}), light);
    p.Fill(main, dark);
    // Six steps give seven points, so index 3 is the middle one. Both further branch points are
    // measured from here: for a length of 70 they lie 15.4 and 26.6 px away.
    Vec2 b = pts[size_t(steps / 2)];
    float ba = angle + (Jitter(seed, 99) > 0 ? 0.9f : -0.9f);
    std::vector<Vec2> branch{b, b + Vec2{std::cos(ba), std::sin(ba)} * (length * 0.22f),
                             b + Vec2{std::cos(ba + 0.3f), std::sin(ba + 0.3f)} * (length * 0.38f)};
    Shape side = Shape::Polyline(branch, 2.5f);
    p.Fill(side.Moved({1.f, 1.f}), light);
    p.Fill(side, dark);
}

void Floor(Painter& p, Color top, Color bottom) {
    Shape cell = Shape::Box({64, 64}, {62, 62}, 14.f);
    p.Fill(cell, Paint::Linear({0, 0}, {0, 128}, top, bottom));
    p.PushClip(cell);
    // The clip keeps just the inner side of each shifted outline. Moved down by 2, the white
    // line's bottom edge goes from y 126 to 128, outside the cell, so it lights the top; the dark
    // one does the reverse.
    p.Stroke(cell.Moved({0, 2}), 4.f, Color{255, 255, 255, 40});
    p.Stroke(cell.Moved({0, -2}), 4.f, Color{0, 0, 0, 40});
    p.PopClip();
}

// Crack layouts in order of wear: one crack, two, then four.
const struct {
    // Start in cell pixels, angle in radians with y pointing down. Each crack heads for the
    // middle: {18, 20} at 0.7 for 70 px ends near {71, 65} before jitter. The painters use the
    // first entries up to their crack count, so that count must not exceed the four here.
    Vec2 from;
    float angle;
    float length;
} kCracks[] = {{{18, 20}, 0.7f, 70.f}, {{110, 30}, 2.3f, 60.f}, {{26, 110}, -0.6f, 56.f}, {{104, 104}, -2.4f, 50.f}};

void Breakable(Painter& p, int hits) {
    // A sheet of candy glass over the cell.
    Shape sheet = Shape::Box({64, 64}, {60, 60}, 16.f);
    // The glass turns paler as it weakens.
    Color glass = Mix(Color{255, 110, 190, 210}, Color{255, 210, 236, 170}, float(3 - hits) * 0.45f);
    p.Fill(sheet.Grown(2.f), Color{150, 40, 110, 230});
    p.Fill(sheet, Paint::Linear({0, 0}, {128, 128}, Shade(glass, 0.35f), Shade(glass, -0.1f)));
    p.PushClip(sheet);
    p.Fill(Shape::Polygon({{0, 0}, {70, 0}, {0, 70}}), Color{255, 255, 255, 60});
    p.Stroke(Shape::Box({64, 64}, {50, 50}, 10.f), 3.f, Color{255, 255, 255, 90});
    // Whole glass has no crack, unlike whole concrete, which starts with one.
    int cracks = hits >= 3 ? 0 : hits == 2 ? 2 : 4;
    for (int i = 0; i < cracks; ++i)
        Crack(p, kCracks[i].from, kCracks[i].angle, kCracks[i].length, 30 + i, Color{140, 30, 90, 240},
              Color{255, 255, 255, 230});
    p.PopClip();
    if (hits <= 1) {
        // Chipped corners on the last hit point.
        p.Erase(Shape::Polygon({{0, 0}, {24, 0}, {0, 20}}));
        p.Erase(Shape::Polygon({{128, 128}, {100, 128}, {128, 104}}));
    }
}

void Chain(Painter& p, Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    float len = d.Length();
    float angle = std::atan2(d.y, d.x);
    // One piece per 15 px or so: the cell's diagonal is about 152.7 long, which gives 10 gaps and
    // 11 pieces, with open links at even places and edge-on bars at odd ones. The ends must be at
    // least 15 px apart, as links is also the divisor below.
    int links = int(len / 15.f);
    Color steel{196, 204, 222, 255}, line{40, 44, 60, 255};
    for (int i = 0; i <= links; ++i) {
        Vec2 c = a + d * (float(i) / float(links));
        if (i % 2 == 0) {
            Shape link = Shape::Ellipse(c, 11.f, 7.f).Rotated(angle, c);
            p.Fill(link.Grown(5.f), line);
            p.Fill(link.Grown(3.f),
                   Paint::Linear(c - Vec2{0, 8}, c + Vec2{0, 8}, Shade(steel, 0.4f), Shade(steel, -0.3f)));
            p.Fill(link.Grown(-1.f), line);
            // Cuts the hole right through, so the gem under the lock shows inside the link.
            p.Erase(link.Grown(-2.5f));
        } else {
            Shape bar = Shape::Capsule(c - Vec2{std::cos(angle), std::sin(angle)} * 9.f,
                                       c + Vec2{std::cos(angle), std::sin(angle)} * 9.f, 6.f);
            p.Fill(bar.Grown(2.f), line);
            p.Fill(bar, Shade(steel, 0.2f));
        }
    }
}

void Padlock(Painter& p, Vec2 c, bool cracked) {
    // Designed small, drawn half as big again around its centre.
    float s0 = p.Scale(), k = 1.5f;
    Vec2 o0 = p.Origin();
    // Moves the origin so that c stays put while the scale grows. With scale 1, origin 0 and c.x
    // 64, the new origin is -32, and 64 * 1.5 - 32 is 64 again.
    p.SetFrame(s0 * k, o0 + c * (s0 * (1.f - k)));
    Color gold{255, 196, 40, 255}, line{100, 56, 10, 255};
    Shape shackle = Shape::Polyline(ArcPoints(c + Vec2{0, -8}, 13.f, kPi, 2.f * kPi, 16), 7.f);
    p.Fill(shackle.Grown(3.f), line);
    p.Fill(shackle, Color{210, 214, 230, 255});
    Shape body = Shape::Box(c + Vec2{0, 8}, {20, 16}, 6.f);
    p.Shadow(body, {0, 3}, 2.f, Color{0, 0, 0, 100});
    p.Fill(body.Grown(3.f), line);
    p.Fill(body, Paint::Linear(c, c + Vec2{0, 26}, Shade(gold, 0.4f), Shade(gold, -0.2f)));
    p.Fill(Shape::Circle(c + Vec2{0, 5}, 4.f), line);
    p.Fill(Shape::Capsule(c + Vec2{0, 6}, c + Vec2{0, 14}, 3.f), line);
    if (cracked)
        p.Fill(Shape::Polyline({c + Vec2{-18, -2}, c + Vec2{-8, 8}, c + Vec2{-12, 14}, c + Vec2{-2, 22}}, 2.5f), line);
    // Puts the caller's frame back; without this, later drawing would come out enlarged and
    // shifted.
    p.SetFrame(s0, o0);
}

void Lock(Painter& p, int hits) {
    // Drawn over the gem: chains across the cell and a padlock, losing a chain per hit.
    if (hits >= 3) Chain(p, {10, 118}, {118, 10});
    // Three hits show both chains, two only this one, one just the cracked padlock. The padlock
    // comes last because the chains' Erase calls would cut holes in it.
    if (hits >= 2) Chain(p, {10, 10}, {118, 118});
    Padlock(p, {64, 62}, hits <= 1);
}

void Concrete(Painter& p, int hits) {
    Shape slab = Shape::Box({64, 64}, {60, 60}, 10.f);
    Color grey{168, 168, 176, 255};
    p.Fill(slab.Grown(2.f), Color{60, 60, 70, 255});
    p.Fill(slab, Paint::Linear({0, 0}, {0, 128}, Shade(grey, 0.25f), Shade(grey, -0.2f)));
    p.PushClip(slab);
    p.Stroke(slab.Moved({2, 2}), 5.f, Color{255, 255, 255, 70});
    p.Stroke(slab.Moved({-2, -2}), 5.f, Color{0, 0, 0, 60});
    for (int i = 0; i < 40; ++i) {
        // Separate seeds for x, y and radius keep a speck's place and size from following one
        // another.
        Vec2 at{64.f + Jitter(5, i) * 58.f, 64.f + Jitter(6, i) * 58.f};
        p.Fill(Shape::Circle(at, 1.2f + std::fabs(Jitter(7, i)) * 1.6f),
               (i % 2) ? Shade(grey, -0.3f) : Shade(grey, 0.3f));
    }
    int cracks = hits >= 3 ? 1 : hits == 2 ? 2 : 4;
    for (int i = 0; i < cracks; ++i)
        Crack(p, kCracks[i].from, kCracks[i].angle, kCracks[i].length * (hits >= 3 ? 0.6f : 1.f), 50 + i,
              Color{60, 60, 70, 255}, Color{230, 230, 236, 200});
    p.PopClip();
    // Painted before the corners are erased, so a broken corner takes its stud along: {112, 16}
    // lies inside the first chunk and {16, 112} inside the second.
    for (Vec2 c : {Vec2{16, 16}, Vec2{112, 16}, Vec2{16, 112}, Vec2{112, 112}}) {
        p.Fill(Shape::Circle(c, 5.f), Color{80, 80, 90, 255});
        p.Fill(Shape::Circle(c - Vec2{1, 1}, 3.f), Color{200, 200, 210, 255});
    }
    // Broken-off chunks: one corner after the second hit, two after the third.
    if (hits <= 2) p.Erase(Shape::Polygon({{128, 0}, {92, 0}, {108, 14}, {128, 34}}));
    if (hits <= 1) p.Erase(Shape::Polygon({{0, 128}, {0, 86}, {16, 100}, {30, 112}, {44, 128}}));
}
}  // namespace

void AddTileJobs(std::vector<PictureJob>& jobs) {
    const int n = 128;
    jobs.push_back(CanvasJob("tile_light", n, n, kBoardPixels, kGrid, [](Painter& p) {
        Floor(p, Color{118, 104, 204, 215}, Color{100, 86, 186, 215});
    }));
    jobs.push_back(CanvasJob("tile_dark", n, n, kBoardPixels, kGrid, [](Painter& p) {
        Floor(p, Color{84, 70, 164, 215}, Color{70, 58, 146, 215});
    }));
    // The number in the name is the hits left, so _1 is the most worn look and _3 the whole one.
    // Each lambda copies hits and so keeps its own value.
    for (int hits = 1; hits <= 3; ++hits) {
        std::string h = std::to_string(hits);
        jobs.push_back(
            CanvasJob("tile_breakable_" + h, n, n, kBoardPixels, kGrid, [hits](Painter& p) { Breakable(p, hits); }));
        jobs.push_back(CanvasJob("tile_lock_" + h, n, n, kBoardPixels, kGrid, [hits](Painter& p) { Lock(p, hits); }));
        jobs.push_back(
            CanvasJob("tile_concrete_" + h, n, n, kBoardPixels, kGrid, [hits](Painter& p) { Concrete(p, hits); }));
    }
    // The alphas matter beyond looks: MeasureSolidPart in BackgroundFit.cpp counts pixels of alpha
    // 128 or more, so in a picture like this the panel (190 to 200) is measured and the shadow
    // (110) is not.
    PanelStyle frame;
    frame.top = Color{40, 30, 90, 190};
    frame.bottom = Color{30, 22, 70, 200};
    frame.outline = Color{255, 255, 255, 150};
    frame.outlineWidth = 6.f;
    frame.rim = Color{0, 0, 0, 60};
    frame.radius = 34.f;
    frame.gloss = 0.f;
    frame.shadow = Color{10, 0, 30, 110};
    frame.shadowBlur = 8.f;
    frame.shadowDrop = 6.f;
    jobs.push_back(CanvasJob(
        "board_frame", 256, 256, kBoardPixels, 0.f, [frame](Painter& p) { PaintPanel(p, 256, 256, frame); },
        PanelBorder(256, 256, frame)));
}
