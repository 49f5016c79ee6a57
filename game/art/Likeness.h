#pragma once
#include <array>

#include "engine/render/Image.h"

// How alike two pictures look when small and without colour. Each picture is centred on
// its weight and scaled to its spread before it is shrunk to 16 x 16, so a piece drawn a
// little off-centre or a little smaller still counts as the same picture; then the two
// are compared in alpha (the silhouette) and in greyscale pattern with each one's mean
// brightness taken out (the marks), so a pure recolour counts as "the same" too.
constexpr int kThumbSide = 16;

struct Thumbnail {
    std::array<float, kThumbSide * kThumbSide> alpha{};
    std::array<float, kThumbSide * kThumbSide> grey{};  // luma over mid grey, 0..1
};

struct Likeness {
    float silhouette = 0.f;  // mean |alpha difference|, 0..1
    float marks = 0.f;       // mean |difference of brightness patterns| where both are solid
    float Total() const { return silhouette + marks; }
};

Thumbnail MakeThumbnail(const engine::Image& image);
Likeness Compare(const Thumbnail& a, const Thumbnail& b);
