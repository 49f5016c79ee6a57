#pragma once
#include <map>
#include <memory>

#include "game/art/ArtSet.h"

inline const ArtSet& SharedArt() {
    static const ArtSet art;
    return art;
}

// A picture at its design size. Pictures are painted on demand and keep no pixels; the
// tests paint each one once and share it.
inline const engine::Image& DesignPixels(const engine::SpritePtr& sprite) {
    static std::map<const engine::Sprite*, std::shared_ptr<const engine::Image>> painted;
    auto& slot = painted[sprite.get()];
    if (!slot) slot = sprite->Pixels();
    return *slot;
}

inline float AlphaSum(const engine::Image& img) {
    float s = 0.f;
    for (size_t i = 3; i < img.rgba.size(); i += 4) s += float(img.rgba[i]) / 255.f;
    return s;
}
