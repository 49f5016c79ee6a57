/*
 * Builds sprites from kept pixels or from a painting function, and gives their pixels back at
 * design size or scaled. The makers fill either image or paint, and that choice decides whether
 * Pixels and PaintedAt reuse, resample or paint.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/paint/Filters.h"

namespace engine {

std::shared_ptr<const Image> Sprite::Pixels() const {
    if (image) return image;
    if (!paint || width <= 0 || height <= 0) return nullptr;
    // Painted anew on each call and not stored in the sprite, so a caller that needs it twice
    // should hold on to the result.
    return std::make_shared<const Image>(paint(PaintRequest{width, height, 1.f, {}}));
}

Image Sprite::PaintedAt(float scale) const {
    // Rounded to whole pixels and never below 1: a width of 30 at scale 0.01 gives 0.3, which
    // becomes 1.
    const int w = std::max(1, int(std::lround(float(width) * scale)));
    const int h = std::max(1, int(std::lround(float(height) * scale)));
    if (PaintedOnDemand()) return paint(PaintRequest{w, h, scale, {}});
    if (!image) return Image(w, h);
    return Resample(*image, w, h);
}

SpritePtr MakeSprite(std::string name, Image img, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = img.width;
    s->height = img.height;
    s->image = std::make_shared<const Image>(std::move(img));
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

SpritePtr MakeSlicedSprite(std::string name, Image img, int border) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = img.width;
    s->height = img.height;
    s->image = std::make_shared<const Image>(std::move(img));
    s->borderLeft = s->borderBottom = s->borderRight = s->borderTop = border;
    return s;
}

SpritePtr MakePaintedSprite(std::string name, int width, int height, PictureSource paint, float pixelsPerUnit,
                            int border) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = width;
    s->height = height;
    s->paint = std::move(paint);
    s->pixelsPerUnit = pixelsPerUnit;
    s->borderLeft = s->borderBottom = s->borderRight = s->borderTop = border;
    return s;
}

}  // namespace engine
