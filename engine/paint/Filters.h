#pragma once
#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// Whole-picture operations for pictures made at start-up.

// Box blur in premultiplied space (no dark halos at transparent edges); three passes are
// close to a Gaussian.
void BoxBlur(Image& image, int radius, int passes = 3);
// Moves every pixel's colour towards `tint` by `amount`, keeping its brightness
// pattern: 1 makes a shaded white picture a shaded `tint` one. Alpha is kept.
void Tint(Image& image, Color tint, float amount = 1.f);
// Luma in all three channels, alpha kept.
Image Greyscale(const Image& image);
// Area-averaged (premultiplied) downscale to w x h.
Image Downscale(const Image& image, int w, int h);
// Draws `src` over `dst` with its top-left at (x, y), optionally scaled (bilinear).
void Blit(Image& dst, const Image& src, int x, int y, float opacity = 1.f);
void BlitScaled(Image& dst, const Image& src, float x, float y, float w, float h, float opacity = 1.f);

}  // namespace engine
