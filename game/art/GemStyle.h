#pragma once
#include <vector>

#include "engine/paint/ColorMath.h"
#include "engine/paint/Painter.h"

// The shared look of every piece on the board: each picture is designed on a 128 x 128
// grid, lit from the upper left, outlined in a dark shade of its own colour and resting on
// a soft shadow. Family painters build on these so the whole board feels like one set.

constexpr float kGrid = 128.f;
constexpr float kPi = 3.14159265358979f;

struct Tone {
    engine::Color light, base, dark, line;
};
// Light, shade and outline colours derived from one base colour.
Tone ToneOf(engine::Color base, float outlineDarkness = 0.62f);

struct BodyLook {
    float outline = 4.f;
    bool shadow = true;
    // Where the light comes from and how far its gradient reaches.
    engine::Vec2 light{44.f, 36.f};
    float reach = 96.f;
    // Inner shading: a dark crescent on the lower right, a light one on the upper left.
    float innerShade = 0.35f;
    float innerLight = 0.35f;
};

// Shadow, outline, lit body and inner shading for a set of parts that share one colour.
// Returns the body's coverage (in pixels) so marks and gloss can be clipped to it.
engine::Mask DrawBody(engine::Painter& p, const std::vector<engine::Shape>& parts, const Tone& tone,
                      const BodyLook& look = {});
// Just the soft shadow under some parts (for pieces whose body is drawn by hand).
void DrawShadow(engine::Painter& p, const std::vector<engine::Shape>& parts, float grow = 4.f);
// A dark outline behind the given parts (drawn before their fill).
void DrawOutline(engine::Painter& p, const std::vector<engine::Shape>& parts, engine::Color line, float width = 4.f);
// A glossy highlight clipped to a body.
void DrawGloss(engine::Painter& p, const engine::Mask& body, engine::Vec2 centre, engine::Vec2 radii,
               float strength = 0.75f);
// Inner shading alone, for bodies drawn with their own paints.
void DrawInnerShading(engine::Painter& p, const engine::Mask& body, float shade, float light);

engine::Mask CoverAll(const engine::Painter& p, const std::vector<engine::Shape>& parts);
// A gentle sparkle: a four-pointed star with a soft glow.
void DrawSparkle(engine::Painter& p, engine::Vec2 centre, float size, float strength = 1.f, float turn = 0.f);
// Polygon points of a circle, for shapes that need contours.
std::vector<engine::Vec2> CirclePoints(engine::Vec2 centre, float radius, int count, float rotation = 0.f);
// Small deterministic noise in -1..1 for irregular outlines (rocks, cracks, sprinkles).
float Jitter(int seed, int i);
