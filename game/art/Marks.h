#pragma once
#include <vector>

#include "game/art/GemStyle.h"

// Inner marks: the second cue, after the silhouette, that tells pieces apart for players
// who cannot rely on colour. Each draws a small outlined figure so it reads on light and
// dark bodies alike.

// A filled figure with a thin outline around it.
void Ink(engine::Painter& p, const engine::Shape& s, engine::Color fill, engine::Color line, float lineWidth = 2.5f);

void MarkDot(engine::Painter& p, engine::Vec2 c, float r, engine::Color fill, engine::Color line);
void MarkRing(engine::Painter& p, engine::Vec2 c, float r, float width, engine::Color fill, engine::Color line);
void MarkStar(engine::Painter& p, engine::Vec2 c, float r, engine::Color fill, engine::Color line, int points = 5);
void MarkPlus(engine::Painter& p, engine::Vec2 c, float r, float width, engine::Color fill, engine::Color line);
void MarkHeart(engine::Painter& p, engine::Vec2 c, float size, engine::Color fill, engine::Color line);
void MarkDiamond(engine::Painter& p, engine::Vec2 c, float r, engine::Color fill, engine::Color line);
// Parallel stripes at `angle` clipped to a body.
void MarkStripes(engine::Painter& p, const engine::Mask& body, float angle, float spacing, float width,
                 engine::Color color, float opacity = 1.f);
void MarkZigzag(engine::Painter& p, engine::Vec2 from, engine::Vec2 to, int teeth, float amplitude, float width,
                engine::Color color);
// An Archimedean spiral out from the centre.
void MarkSwirl(engine::Painter& p, engine::Vec2 c, float r, float turns, float width, engine::Color color);
// Short coloured sticks scattered over a disc, reproducible by seed.
void MarkSprinkles(engine::Painter& p, engine::Vec2 c, float r, int count, int seed,
                   const std::vector<engine::Color>& colors, float length = 9.f, float width = 4.f);
// `count` dots evenly round a circle.
void MarkDotRing(engine::Painter& p, engine::Vec2 c, float r, int count, float dotR, engine::Color fill,
                 engine::Color line);
// Points of the outline of circle A minus circle B (a crescent).
std::vector<engine::Vec2> CrescentPoints(engine::Vec2 a, float ra, engine::Vec2 b, float rb, int segments = 40);
// A rounded "?" glyph about `height` tall centred on c.
void MarkQuestion(engine::Painter& p, engine::Vec2 c, float height, float width, engine::Color fill,
                  engine::Color line);
