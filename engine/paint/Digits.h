#pragma once
#include <string_view>

#include "engine/paint/Painter.h"

namespace engine {

// Seven-segment numbers for labels where no font is at hand (sheets, debug overlays).
// Draws '0'-'9', '-' and ' ' with the top-left at `topLeft`; returns the width used.
float DrawDigits(Painter& painter, std::string_view text, Vec2 topLeft, float height, const Paint& paint);
float DigitsWidth(std::string_view text, float height);

}  // namespace engine
