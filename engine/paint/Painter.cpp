/*
 * Draws shapes in two steps: geometry in design units is mapped to pixels and turned into a
 * coverage mask, then Composite blends a paint through that mask into the image. Fills, strokes,
 * shadows and gloss end up in Composite, while erasing and clearing write to the pixels directly.
 * The frame and the clip stack are shared state, so they must be set before the drawing calls they
 * should affect. Colours are premultiplied while blending but stored with straight alpha.
 */
#include "engine/paint/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {
constexpr float kInv255 = 1.f / 255.f;
// Adding 0.5 before the cut to an integer rounds to nearest: 0.5 becomes 128, and the clamp keeps
// out-of-range input from wrapping.
uint8_t ToByte(float v) { return uint8_t(Clamp(v * 255.f + 0.5f, 0.f, 255.f)); }
}  // namespace

void Painter::SetFrame(float scale, Vec2 origin) {
    scale_ = scale;
    origin_ = origin;
}

Shape Painter::ToPixels(const Shape& s) const {
    if (scale_ == 1.f && origin_ == Vec2{}) return s;
    // Scaling about zero must come before the move; the other way round would scale the origin
    // too.
    return s.Scaled(scale_, {}).Moved(origin_);
}

Paint Painter::ToPixels(const Paint& p) const {
    if (scale_ == 1.f && origin_ == Vec2{}) return p;
    return p.Mapped(scale_, origin_);
}

Mask Painter::Cover(const Shape& s) const { return Mask::Fill(ToPixels(s), image_.width, image_.height); }

Mask Painter::CoverStroke(const Shape& s, float width) const {
    return Mask::Stroke(ToPixels(s), width * scale_, image_.width, image_.height);
}

void Painter::Fill(const Shape& s, const Paint& paint, float opacity) {
    if (clips_.empty()) return Composite(Cover(s), ToPixels(paint), opacity);
    // Coverage is computed just inside the clip's box, but its soft edge is not applied yet:
    // Composite multiplies that in.
    Composite(Mask::Fill(ToPixels(s), clips_.back()), ToPixels(paint), opacity);
}

void Painter::Stroke(const Shape& s, float width, const Paint& paint, float opacity) {
    if (clips_.empty()) return Composite(CoverStroke(s, width), ToPixels(paint), opacity);
    Composite(Mask::Stroke(ToPixels(s), width * scale_, clips_.back()), ToPixels(paint), opacity);
}

// The mask is already in pixels, so the paint alone goes through the frame.
void Painter::FillMask(const Mask& m, const Paint& paint, float opacity) { Composite(m, ToPixels(paint), opacity); }

void Painter::Erase(const Shape& s, float amount) { EraseMask(Cover(s), amount); }

void Painter::EraseMask(const Mask& m, float amount) {
    int x0 = std::max(m.x, 0), y0 = std::max(m.y, 0);
    int x1 = std::min(m.x + m.width, image_.width), y1 = std::min(m.y + m.height, image_.height);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            float c = m.At(px, py) * amount * ClipAt(px, py);
            if (c <= 0.f) continue;
            uint8_t* d = image_.At(px, py);
            // Colour bytes stay as they are because alpha is straight: erasing half of a pixel
            // with alpha 200 leaves its colour and gives alpha 100.
            d[3] = ToByte(float(d[3]) * kInv255 * (1.f - Clamp01(c)));
        }
}

void Painter::Shadow(const Shape& s, Vec2 offset, float blur, Color color) {
    // The offset is applied in design units, before Cover maps the shape, so it scales with the
    // frame.
    Mask m = Cover(s.Moved(offset));
    Composite(m.Blurred(blur * scale_, image_.width, image_.height), Paint(color), 1.f);
}

void Painter::ShadowMask(const Mask& m, Vec2 offset, float blur, Color color) {
    // Masks sit on whole pixels, so the scaled offset is rounded, unlike in Shadow, where the
    // shape itself moves by fractions.
    Mask moved = m.Moved(int(std::lround(offset.x * scale_)), int(std::lround(offset.y * scale_)));
    Composite(moved.Blurred(blur * scale_, image_.width, image_.height), Paint(color), 1.f);
}

void Painter::Gloss(Vec2 centre, Vec2 radii, float strength) {
    uint8_t a = ToByte(Clamp01(strength));
    Color w{255, 255, 255, a};
    // With the default strength of 0.75 the alpha is 191 at the centre, 133 at 45% of the radius
    // and 0 on the rim.
    Paint soft =
        Paint::Radial(centre, radii, {{0.f, w}, {0.45f, w.WithAlpha(uint8_t(a * 0.7f))}, {1.f, w.WithAlpha(0)}});
    Fill(Shape::Ellipse(centre, radii.x, radii.y), soft);
}

void Painter::Clear(Color c) {
    for (size_t i = 0; i + 3 < image_.rgba.size(); i += 4) {
        image_.rgba[i] = c.r;
        image_.rgba[i + 1] = c.g;
        image_.rgba[i + 2] = c.b;
        image_.rgba[i + 3] = c.a;
    }
}

void Painter::PushClip(const Mask& clip) {
    Mask m = clip;
    // Each entry already includes the clips beneath it, which is why Composite and ClipAt read
    // just the top one.
    if (!clips_.empty()) m.Intersect(clips_.back());
    clips_.push_back(std::move(m));
}

void Painter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void Painter::Composite(const Mask& m, const Paint& paint, float opacity) {
    if (m.Empty() || opacity <= 0.f) return;
    int x0 = std::max(m.x, 0), y0 = std::max(m.y, 0);
    int x1 = std::min(m.x + m.width, image_.width), y1 = std::min(m.y + m.height, image_.height);
    const Mask* clip = clips_.empty() ? nullptr : &clips_.back();
    if (clip) {
        x0 = std::max(x0, clip->x);
        y0 = std::max(y0, clip->y);
        x1 = std::min(x1, clip->x + clip->width);
        y1 = std::min(y1, clip->y + clip->height);
    }
    if (x1 <= x0 || y1 <= y0) return;
    bool solid = paint.IsSolid();
    // A solid colour is sampled once here; a gradient replaces this value at each pixel it draws.
    std::array<float, 4> src = paint.At({});
    for (int py = y0; py < y1; ++py) {
        // The box was cut to the mask, the image and the clip above, so these row pointers stay
        // inside their buffers without checks per pixel.
        const float* cover = &m.cover[size_t(py - m.y) * size_t(m.width) + size_t(x0 - m.x)];
        const float* clipRow =
            clip ? &clip->cover[size_t(py - clip->y) * size_t(clip->width) + size_t(x0 - clip->x)] : nullptr;
        uint8_t* d = image_.At(x0, py);
        for (int i = 0, n = x1 - x0; i < n; ++i, d += 4) {
            float cov = cover[i] * opacity;
            if (clipRow) cov *= clipRow[i];
            if (cov <= 0.f) continue;
            // Gradients are sampled at the pixel's centre, hence the half-pixel shift.
            if (!solid) src = paint.At({float(x0 + i) + 0.5f, float(py) + 0.5f});
            float sa = src[3] * cov;
            if (sa <= 0.f) continue;
            if (sa >= 0.9995f) {
                // Fully opaque paint fully covering the pixel: a plain write.
                d[0] = ToByte(src[0]);
                d[1] = ToByte(src[1]);
                d[2] = ToByte(src[2]);
                d[3] = 255;
                continue;
            }
            float da = float(d[3]) * kInv255;
            if (da <= 0.f) {
                // Nothing lies underneath, so the colour is just un-premultiplied and coverage
                // goes into alpha alone. The division is valid because sa > 0 implies src[3] > 0.
                float inv = 1.f / src[3];
                d[0] = ToByte(src[0] * inv);
                d[1] = ToByte(src[1] * inv);
                d[2] = ToByte(src[2] * inv);
                d[3] = ToByte(sa);
                continue;
            }
            // What remains of the old pixel, weighted by its own alpha. White at half coverage
            // over opaque black gives sa 0.5, keep 0.5 and oa 1, so the stored grey is 128 with
            // alpha 255.
            float keep = da * (1.f - sa);
            float oa = sa + keep;
            float inv = 1.f / oa;
            d[0] = ToByte((src[0] * cov + float(d[0]) * kInv255 * keep) * inv);
            d[1] = ToByte((src[1] * cov + float(d[1]) * kInv255 * keep) * inv);
            d[2] = ToByte((src[2] * cov + float(d[2]) * kInv255 * keep) * inv);
            d[3] = ToByte(oa);
        }
    }
}

}  // namespace engine
