#pragma once
#include "game/art/ArtSet.h"

// Drawing the set takes a fraction of a second; the tests share one.
inline const ArtSet& SharedArt() {
    static const ArtSet art;
    return art;
}

inline float AlphaSum(const engine::Image& img) {
    float s = 0.f;
    for (size_t i = 3; i < img.rgba.size(); i += 4) s += float(img.rgba[i]) / 255.f;
    return s;
}
