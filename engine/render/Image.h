#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A picture in memory: RGBA, 8 bits a channel, straight (not premultiplied) alpha,
// rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    uint8_t* At(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// What a picture painted on demand is asked for: a `width` x `height` canvas on which design
// pixel p lands at p * scale + origin. The whole picture at a size is origin (0, 0) and about
// design size * scale; a negative origin paints the part of a large picture that is seen.
struct PaintRequest {
    int width = 0, height = 0;
    float scale = 1.f;
    Vec2 origin{};
};
using PictureSource = std::function<Image(const PaintRequest&)>;

// What sprites and UI images draw, with an optional nine-slice border (in design pixels) so
// that panels and buttons stretch without smearing their corners.
//
// A picture is either kept pixels (`image`, at its design size) or painted on demand
// (`paint`): the renderer paints it at the size it is shown at, keeps only the texture, and
// paints it again when the shown size changes for good. Sizes, borders and pixelsPerUnit
// always refer to the design size, `width` x `height`.
struct Sprite {
    std::string name;
    std::shared_ptr<const Image> image;  // null for a picture painted on demand
    PictureSource paint;                 // empty for kept pixels
    int width = 0, height = 0;
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnit = 100.f;
    // Names the picture and the version of the code that paints it, so that a renderer may
    // keep what it painted between runs; empty: painted afresh in every run.
    std::string cacheKey;
    // Pictures that take turns with this one in the same place at the same size (a menu's sky
    // picked at random per visit). A renderer that keeps pictures between runs paints them for
    // that size too, when it has nothing else to do, so that a later start finds whichever one
    // it shows already painted.
    std::vector<std::weak_ptr<const Sprite>> takesTurnsWith;

    bool IsSliced() const { return borderLeft || borderBottom || borderRight || borderTop; }
    bool PaintedOnDemand() const { return !image && paint; }
    explicit operator bool() const { return (image != nullptr || paint) && width > 0 && height > 0; }
    // The picture at its design size: the kept pixels, or painted now for the caller to keep
    // (pictures painted on demand keep none themselves). Null for an empty sprite.
    std::shared_ptr<const Image> Pixels() const;
    // Painted on demand at `scale` times the design size (kept pixels are resampled).
    Image PaintedAt(float scale) const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

SpritePtr MakeSprite(std::string name, Image img, float pixelsPerUnit = 100.f);
SpritePtr MakeSlicedSprite(std::string name, Image img, int border);
// A picture painted on demand whose design size is width x height.
SpritePtr MakePaintedSprite(std::string name, int width, int height, PictureSource paint, float pixelsPerUnit = 100.f,
                            int border = 0);

}  // namespace engine
