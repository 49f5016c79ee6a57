#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A picture in memory: RGBA, 8 bits a channel, straight (not premultiplied) alpha,
// rows from the top. Pictures are drawn by code at start-up and shared read-only.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    uint8_t* At(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// What sprites and UI images draw: a shared picture, with an optional nine-slice border
// (in pixels) so that panels and buttons stretch without smearing their corners.
struct Sprite {
    std::string name;
    std::shared_ptr<const Image> image;
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnit = 100.f;

    bool IsSliced() const { return borderLeft || borderBottom || borderRight || borderTop; }
    explicit operator bool() const { return image != nullptr; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr MakeSprite(std::string name, Image img, float pixelsPerUnit = 100.f) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->image = std::make_shared<const Image>(std::move(img));
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

inline SpritePtr MakeSlicedSprite(std::string name, Image img, int border) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->image = std::make_shared<const Image>(std::move(img));
    s->borderLeft = s->borderBottom = s->borderRight = s->borderTop = border;
    return s;
}

}  // namespace engine
