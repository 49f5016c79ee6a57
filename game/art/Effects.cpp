/*
 * Paints the effect frames, sparkles and word slots as functions of a progress t that runs from 0
 * towards 1. Each animated painter works out sizes and opacity from t alone, so any frame can be
 * painted by itself and in any order. AddEffectJobs fixes t for each frame inside a lambda and
 * registers it under a numbered name. SoftDot and LetterTile are the shared building blocks, and
 * Alpha turns computed opacities into bytes.
 */
#include <cmath>

#include "game/art/ArtJobs.h"
#include "game/art/GemStyle.h"
#include "game/art/Marks.h"

using namespace engine;

// Short-lived effects and the hidden word's pieces. Animated effects come as numbered
// frames ("fx_destroy_0" ... "_5") played in order over the effect's lifetime.
namespace {
constexpr int kFrames = 6;
constexpr int kSparkleTurns = 16;

// The clamp matters because converting a float outside the byte's range is undefined. 0.5 becomes
// 127.
uint8_t Alpha(float v) { return uint8_t(Clamp01(v) * 255.f); }

// The outer stop keeps the colour and drops only its alpha, so the rim fades out without turning
// grey or dark.
void SoftDot(Painter& p, Vec2 c, float r, Color color) {
    p.Fill(Shape::Circle(c, r),
           Paint::Radial(c, r,
                         {{0.f, color}, {0.35f, color.WithAlpha(uint8_t(color.a * 0.7f))}, {1.f, color.WithAlpha(0)}}));
}

void Burst(Painter& p, float t) {  // a gem popping: a flash, a ring of sparkles, flying bits
    Vec2 c{64, 64};
    float fade = 1.f - t;
    // The flash lasts for the first half only, and its alpha reaches 0 exactly at t 0.5, so it
    // does not vanish with a jump.
    if (t < 0.5f) SoftDot(p, c, 30.f + 40.f * t, Color{255, 255, 230, Alpha(1.f - t * 2.f)});
    p.Stroke(Shape::Circle(c, 14.f + 42.f * t), 6.f * fade + 1.f, Color{255, 255, 255, Alpha(fade * 0.8f)});
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * kPi / 4.f + 0.2f;
        Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * (16.f + 40.f * t);
        DrawSparkle(p, at, 12.f * (1.f - 0.6f * t), fade);
    }
    for (int i = 0; i < 10; ++i) {
        // Steps of the golden angle, about 137.5 degrees, spread the bits around the centre
        // without visible spokes. Jitter varies how far each one flies, so they do not form a
        // second ring.
        float a = float(i) * 2.39996f;
        Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * (10.f + 50.f * t * (0.7f + 0.3f * std::fabs(Jitter(2, i))));
        p.Fill(Shape::Circle(at, 3.5f * fade + 0.5f), Color{255, 230, 120, Alpha(fade)});
    }
}

void BombRing(Painter& p, float t) {  // dynamite: a fiery shock ring with smoke
    Vec2 c{128, 128};
    float fade = 1.f - t;
    // Two flashes of different length, each divided by its own limit so that it ends at alpha 0.
    // Of the six frames the wide one shows in the first four and the white core in the first two.
    if (t < 0.6f) SoftDot(p, c, 60.f + 60.f * t, Color{255, 190, 70, Alpha(1.f - t / 0.6f)});
    if (t < 0.3f) SoftDot(p, c, 40.f, Color{255, 255, 220, Alpha(1.f - t / 0.3f)});
    // The radius grows from 30 to 105 in the last frame, where t is 5/6. Smoke and sparks are
    // placed relative to r and so travel with the ring.
    float r = 30.f + 90.f * t;
    p.Stroke(Shape::Circle(c, r), 26.f * fade + 2.f,
             Paint::Radial(c, r + 14.f,
                           {{0.f, Color{255, 255, 200, 0}},
                            {0.7f, Color{255, 200, 60, Alpha(fade)}},
                            {1.f, Color{255, 90, 20, Alpha(fade * 0.8f)}}}));
    for (int i = 0; i < 10; ++i) {
        float a = float(i) * kPi / 5.f + Jitter(5, i) * 0.2f;
        Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * (r * (0.9f + 0.15f * Jitter(6, i)));
        float pr = 14.f + 10.f * t;
        SoftDot(p, at, pr * 1.4f, Color{255, 170, 90, Alpha(fade * 0.55f)});
    }
    for (int i = 0; i < 12; ++i) {
        float a = float(i) * 2.39996f;
        Vec2 d{std::cos(a), std::sin(a)};
        Vec2 at = c + d * (r * 1.05f);
        p.Fill(Shape::Capsule(at, at + d * (14.f * fade + 2.f), 5.f * fade + 1.f), Color{255, 220, 80, Alpha(fade)});
    }
}

void LollipopCross(Painter& p, float t) {  // lollipop: candy beams along the row and the column
    Vec2 c{128, 128};
    // Rises from 0.5 to 1 at t 0.2, then falls evenly towards 0. Both branches give 1 at 0.2, so
    // there is no jump; the last frame still has about 0.21.
    float fade = t < 0.2f ? 0.5f + 2.5f * t : 1.f - (t - 0.2f) / 0.8f;
    float w = 46.f * (1.f - 0.6f * t);
    for (int axis = 0; axis < 2; ++axis) {
        // Axis 0 is the beam along the row, axis 1 the one along the column. The gradient runs
        // across the beam, not along it, which makes the long edges transparent and the middle
        // white.
        Vec2 half = axis ? Vec2{w * 0.5f, 128} : Vec2{128, w * 0.5f};
        Vec2 from = axis ? Vec2{c.x - w * 0.5f, 0} : Vec2{0, c.y - w * 0.5f};
        Vec2 to = axis ? Vec2{c.x + w * 0.5f, 0} : Vec2{0, c.y + w * 0.5f};
        p.Fill(Shape::Box(c, half, w * 0.5f), Paint::Linear(from, to,
                                                            {{0.f, Color{255, 90, 170, 0}},
                                                             {0.3f, Color{255, 110, 190, Alpha(fade * 0.8f)}},
                                                             {0.5f, Color{255, 255, 255, Alpha(fade)}},
                                                             {0.7f, Color{140, 200, 255, Alpha(fade * 0.8f)}},
                                                             {1.f, Color{140, 200, 255, 0}}}));
    }
    SoftDot(p, c, 50.f, Color{255, 255, 255, Alpha(fade)});
    for (int i = 0; i < 8; ++i) {
        // Two sparkles fly each way, the odd one always 30 ahead: 8 from i % 4 and 22 from i % 2.
        // At t 0 those going right start at 20 and 50, those going left at 36 and 66.
        float d = 20.f + 100.f * t + float(i % 4) * 8.f;
        Vec2 dir = i < 2 ? Vec2{1, 0} : i < 4 ? Vec2{-1, 0} : i < 6 ? Vec2{0, 1} : Vec2{0, -1};
        DrawSparkle(p, c + dir * (d + float(i % 2) * 22.f), 10.f, fade);
    }
}

void FireworkBurst(Painter& p, float t) {  // firework: a shell of coloured stars
    Vec2 c{128, 128};
    // Squaring t keeps the stars bright for longer: halfway through, 0.75 is left instead of 0.5.
    float fade = 1.f - t * t;
    const Color colors[] = {
        {255, 80, 110, 255}, {255, 210, 60, 255}, {90, 200, 255, 255}, {150, 255, 120, 255}, {210, 120, 255, 255}};
    if (t < 0.4f) SoftDot(p, c, 40.f + 60.f * t, Color{255, 255, 220, Alpha(1.f - t / 0.4f)});
    for (int i = 0; i < 16; ++i) {
        float a = float(i) * kPi / 8.f;
        Vec2 d{std::cos(a), std::sin(a)};
        // The square root makes the shell shoot out and then slow down: at t 0.25 the radius is
        // 62, half of its way from 12 to 112.
        float r = 12.f + 100.f * std::sqrt(t);
        Color col = colors[i % 5];
        Vec2 head = c + d * r + Vec2{0, 18.f * t * t};  // a little gravity
        // The tail starts on the straight line at 0.45 r while the head has already dropped, so
        // the streaks tilt downwards as t grows.
        p.Fill(Shape::Capsule(c + d * (r * 0.45f), head, 3.f), col.WithAlpha(Alpha(fade * 0.5f)));
        SoftDot(p, head, 10.f, col.WithAlpha(Alpha(fade)));
        p.Fill(Shape::Circle(head, 3.f), Color{255, 255, 255, Alpha(fade)});
    }
}

// lift moves only the shadow further down, which makes the tile seem to float higher; the tile
// itself stays at c. The face is half wide and 1.08 times that high, both measured from the
// centre.
void LetterTile(Painter& p, Vec2 c, float half, Color face, Color line, float lift) {
    Shape tile = Shape::Box(c, {half, half * 1.08f}, half * 0.3f);
    p.Shadow(tile, {0, 4.f + lift}, 3.f, Color{20, 0, 40, 90});
    p.Fill(tile.Grown(4.f), line);
    p.Fill(tile, Paint::Linear(c - Vec2{0, half}, c + Vec2{0, half}, Shade(face, 0.35f), Shade(face, -0.12f)));
    // The highlight is the tile's outline moved 3 down. The clip keeps the part inside the face, a
    // light line below the top edge, and cuts off what would cover the border.
    p.PushClip(tile);
    p.Stroke(tile.Moved({0, 3}), 4.f, Color{255, 255, 255, 120});
    p.PopClip();
}

// Slots are 96 x 112 pixels; the letter's text is drawn on top by the text widget.
void SlotClosed(Painter& p) {
    Vec2 c{48, 54};
    Shape well = Shape::Box(c, {40, 46}, 14.f);
    p.Fill(well.Grown(3.f), Color{255, 255, 255, 90});
    p.Fill(well, Paint::Linear({0, 8}, {0, 100}, Color{40, 24, 90, 230}, Color{70, 50, 140, 230}));
    // Keeps the dark stroke inside the well, so it does not spill over the pale rim.
    p.PushClip(well);
    p.Stroke(well.Moved({0, -3}), 6.f, Color{0, 0, 0, 90});
    p.PopClip();
    MarkStar(p, c, 11.f, Color{150, 120, 230, 200}, Color{0, 0, 0, 0}, 4);
}

void SlotOpen(Painter& p) { LetterTile(p, {48, 52}, 38.f, Color{255, 244, 214, 255}, Color{170, 100, 30, 255}, 0.f); }

void SlotAnim(Painter& p, float t) {
    // The slot flips: the closed face narrows to an edge, the letter face opens out, and a
    // ring of light pops around it as it lands.
    Vec2 c{48, 54};
    // k goes from 1 to 0 at t 0.5 and back to 1, the width of a card turning about its upright
    // axis. The scale never drops below 0.15, so the half width is still 6 when the slot is
    // edge-on and the shape does not collapse.
    float k = std::fabs(std::cos(t * kPi));
    float scale = 0.15f + 0.85f * k;
    if (t < 0.5f) {
        Shape well = Shape::Box(c, {40.f * scale, 46.f}, 14.f * scale);
        p.Fill(well.Grown(3.f), Color{255, 255, 255, 90});
        // The same size and colours as SlotClosed at t 0, so the flip begins from the look of a
        // closed slot, though without its star and inner shade.
        p.Fill(well, Paint::Linear({0, 8}, {0, 100}, Color{40, 24, 90, 230}, Color{70, 50, 140, 230}));
    } else {
        // The tile appears raised by 6 at t 0.5 and sinks to its resting place as t nears 1.
        float lift = 6.f * std::sin(t * kPi);
        Shape tile = Shape::Box(c - Vec2{0, lift}, {38.f * scale, 41.f}, 11.f * scale);
        p.Fill(tile.Grown(4.f), Color{170, 100, 30, 255});
        p.Fill(tile,
               Paint::Linear(c - Vec2{0, 40}, c + Vec2{0, 40}, Color{255, 250, 235, 255}, Color{240, 214, 170, 255}));
    }
    if (t > 0.6f) {
        // Rescales the last 0.4 of the time to 0..1. Only frames 4 and 5 get here, with u about
        // 0.17 and 0.58.
        float u = (t - 0.6f) / 0.4f;
        p.Stroke(Shape::Box(c, {40.f + 8.f * u, 46.f + 8.f * u}, 16.f), 5.f * (1.f - u) + 1.f,
                 Color{255, 240, 150, Alpha(1.f - u)});
    }
}
}  // namespace

void AddEffectJobs(std::vector<PictureJob>& jobs) {
    jobs.push_back(CanvasJob("fx_particle", 32, 32, kBoardPixels, 0.f, [](Painter& p) {
        SoftDot(p, {16, 16}, 16.f, Color::White());
    }));
    jobs.push_back(CanvasJob("fx_trail_dot", 32, 32, kBoardPixels, 0.f, [](Painter& p) {
        SoftDot(p, {16, 16}, 16.f, Color{255, 220, 120, 255});
        p.Fill(Shape::Circle({16, 16}, 4.f), Color::White());
    }));
    jobs.push_back(CanvasJob("fx_sparkle", 64, 64, kBoardPixels, 0.f, [](Painter& p) {
        DrawSparkle(p, {32, 32}, 30.f);
    }));
    // The sparkle turned a step of a quarter turn at a time (counter-clockwise as seen), for a
    // twinkle that turns: a picture drawn upright costs a renderer a fraction of a turned one.
    for (int i = 0; i < kSparkleTurns; ++i) {
        // Sixteen steps of 5.625 degrees, from 0 to 84.4. The lambda captures the angle by value
        // because it runs long after the loop has ended.
        const float turn = -float(i) / float(kSparkleTurns) * kPi * 0.5f;
        jobs.push_back(CanvasJob("fx_sparkle_turn_" + std::to_string(i), 64, 64, kBoardPixels, 0.f,
                                 [turn](Painter& p) { DrawSparkle(p, {32, 32}, 30.f, 1.f, turn); }));
    }
    jobs.push_back(CanvasJob("fx_firework_spark", 64, 64, kBoardPixels, 0.f, [](Painter& p) {
        SoftDot(p, {32, 32}, 30.f, Color{255, 200, 90, 230});
        p.Fill(Shape::Star({32, 32}, 20.f, 5.f, 6), Color{255, 240, 180, 255});
        p.Fill(Shape::Circle({32, 32}, 6.f), Color::White());
    }));
    // The numbers must start at 0 and have no gaps, since ArtSet::Frames stops at the first name
    // it cannot find.
    for (int i = 0; i < kFrames; ++i) {
        // The last frame is nearly faded, not empty: the effect's object ends right after it.
        float t = float(i) / float(kFrames);
        std::string n = std::to_string(i);
        jobs.push_back(CanvasJob("fx_destroy_" + n, 128, 128, kBoardPixels, 0.f, [t](Painter& p) { Burst(p, t); }));
        // Sized in world units to the areas they show: five cells for the dynamite's square,
        // the lollipop's beams run eight cells, the firework shell three.
        jobs.push_back(CanvasJob("fx_bomb_ring_" + n, 256, 256, 256.f / 5.f, 0.f, [t](Painter& p) { BombRing(p, t); }));
        jobs.push_back(
            CanvasJob("fx_lollipop_cross_" + n, 256, 256, 32.f, 0.f, [t](Painter& p) { LollipopCross(p, t); }));
        jobs.push_back(
            CanvasJob("fx_firework_burst_" + n, 256, 256, 256.f / 3.f, 0.f, [t](Painter& p) { FireworkBurst(p, t); }));
        // The same 96 x 112 size and 100 pixels per unit as slot_closed and slot_open, so
        // exchanging one for another does not change the slot's size on screen.
        jobs.push_back(CanvasJob("slot_anim_" + n, 96, 112, 100.f, 0.f, [t](Painter& p) { SlotAnim(p, t); }));
    }
    // 96 pixels at 128 per cell make the flying letter three quarters of a cell wide. Its lift of
    // 4 puts the shadow 8 below the tile, twice as far as under slot_open.
    jobs.push_back(CanvasJob("word_letter", 96, 96, kBoardPixels, 0.f, [](Painter& p) {
        LetterTile(p, {48, 46}, 36.f, Color{255, 244, 214, 255}, Color{170, 100, 30, 255}, 4.f);
    }));
    jobs.push_back(CanvasJob("slot_closed", 96, 112, 100.f, 0.f, SlotClosed));
    jobs.push_back(CanvasJob("slot_open", 96, 112, 100.f, 0.f, SlotOpen));
}
