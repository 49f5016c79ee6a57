#include "game/art/Likeness.h"

#include <cmath>

#include "engine/paint/Filters.h"

using namespace engine;

Thumbnail MakeThumbnail(const Image& image) {
    Thumbnail t;
    Image small = Downscale(Greyscale(image), kThumbSide, kThumbSide);
    for (int i = 0; i < kThumbSide * kThumbSide; ++i) {
        const uint8_t* p = &small.rgba[size_t(i) * 4];
        float a = float(p[3]) / 255.f;
        t.alpha[size_t(i)] = a;
        t.grey[size_t(i)] = a * float(p[0]) / 255.f + (1.f - a) * 0.5f;
    }
    return t;
}

Likeness Compare(const Thumbnail& a, const Thumbnail& b) {
    Likeness l;
    const size_t n = size_t(kThumbSide * kThumbSide);
    double meanA = 0, meanB = 0, weight = 0;
    for (size_t i = 0; i < n; ++i) {
        l.silhouette += std::fabs(a.alpha[i] - b.alpha[i]);
        float w = a.alpha[i] * b.alpha[i];
        meanA += w * a.grey[i];
        meanB += w * b.grey[i];
        weight += w;
    }
    l.silhouette /= float(n);
    if (weight <= 0.0) return l;
    meanA /= weight;
    meanB /= weight;
    double diff = 0;
    for (size_t i = 0; i < n; ++i) {
        float w = a.alpha[i] * b.alpha[i];
        diff += w * std::fabs((a.grey[i] - meanA) - (b.grey[i] - meanB));
    }
    l.marks = float(diff / weight);
    return l;
}
