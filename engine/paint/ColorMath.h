#pragma once
#include "engine/core/Math.h"

namespace engine {

// Small colour helpers the painters lean on; all work on straight-alpha 8-bit colours.
Color Mix(Color a, Color b, float t);
// Positive amounts move towards white, negative towards black (alpha is kept).
Color Shade(Color c, float amount);
// Hue in degrees, saturation and value in 0..1.
Color Hsv(float hueDegrees, float saturation, float value, uint8_t alpha = 255);
// Perceived brightness in 0..1 (Rec. 601 weights, the same the greyscale filter uses).
float Luma(Color c);

}  // namespace engine
