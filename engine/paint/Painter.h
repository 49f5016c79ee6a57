#pragma once
#include <vector>

#include "engine/paint/Mask.h"
#include "engine/paint/Paint.h"
#include "engine/paint/Shape.h"
#include "engine/render/Image.h"

namespace engine {

// Draws anti-aliased shapes onto an Image with straight-alpha "over" compositing.
//
// Pictures are designed on a fixed grid and drawn at any size through the frame:
// pixel = design * scale + origin. Shapes, paints, widths, blurs and offsets given to the
// painter are all in design units; masks are always in pixels.
class Painter {
public:
    explicit Painter(Image& target) : image_(target) {}

    Image& Target() { return image_; }
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }

    void SetFrame(float scale, Vec2 origin = {});
    float Scale() const { return scale_; }
    Vec2 Origin() const { return origin_; }
    Shape ToPixels(const Shape& s) const;
    Paint ToPixels(const Paint& p) const;
    Vec2 ToPixels(Vec2 p) const { return p * scale_ + origin_; }

    Mask Cover(const Shape& s) const;
    Mask CoverStroke(const Shape& s, float width) const;

    void Fill(const Shape& s, const Paint& paint, float opacity = 1.f);
    void Stroke(const Shape& s, float width, const Paint& paint, float opacity = 1.f);
    void FillMask(const Mask& m, const Paint& paint, float opacity = 1.f);
    // Takes coverage away from what is already drawn (destination-out).
    void Erase(const Shape& s, float amount = 1.f);
    void EraseMask(const Mask& m, float amount = 1.f);
    // A soft shadow: the shape's coverage blurred by `blur`, moved by `offset`.
    void Shadow(const Shape& s, Vec2 offset, float blur, Color color);
    void ShadowMask(const Mask& m, Vec2 offset, float blur, Color color);
    // A soft white ellipse fading out from its centre: the usual glossy highlight.
    void Gloss(Vec2 centre, Vec2 radii, float strength = 0.75f);
    void Clear(Color c = {0, 0, 0, 0});

    // Until the matching PopClip, everything drawn is weighted by the clip's coverage.
    // Nested clips intersect.
    void PushClip(const Mask& clip);
    void PushClip(const Shape& s) { PushClip(Cover(s)); }
    void PopClip();

private:
    void Composite(const Mask& m, const Paint& pixelPaint, float opacity);
    float ClipAt(int px, int py) const { return clips_.empty() ? 1.f : clips_.back().At(px, py); }

    Image& image_;
    float scale_ = 1.f;
    Vec2 origin_;
    std::vector<Mask> clips_;
};

}  // namespace engine
