/*
 * Reduces a picture to a small grid of coverage and brightness, then scores how far two such grids
 * differ. MakeThumbnail works in two stages, finding a window from the alpha channel and then
 * sampling it, and Compare needs nothing but two finished thumbnails.
 */
#include "game/art/Likeness.h"

#include <cmath>

#include "engine/paint/Filters.h"

using namespace engine;

Thumbnail MakeThumbnail(const Image& image) {
    Thumbnail t;
    if (image.width == 0 || image.height == 0) return t;
    Image grey = Greyscale(image);
    // Centre and spread of the picture's coverage.
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < grey.height; ++y)
        for (int x = 0; x < grey.width; ++x) {
            double a = grey.At(x, y)[3];
            sum += a;
            sx += a * (x + 0.5);
            sy += a * (y + 0.5);
        }
    // A fully transparent picture has no centre to work out, since sum is the divisor, so it keeps
    // the zeroed thumbnail just as an empty one does.
    if (sum <= 0) return t;
    double cx = sx / sum, cy = sy / sum, spread = 0;
    for (int y = 0; y < grey.height; ++y)
        for (int x = 0; x < grey.width; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            spread += grey.At(x, y)[3] * (dx * dx + dy * dy);
        }
    // A disc of radius R has a spread of R / sqrt 2: the window is about 1.4 R each way.
    float half = float(2.0 * std::sqrt(spread / sum));
    // Sample the window 4 x 4 times per thumbnail pixel, nearest pixel, premultiplied.
    const int sub = 4;
    for (int ty = 0; ty < kThumbSide; ++ty)
        for (int tx = 0; tx < kThumbSide; ++tx) {
            float a = 0.f, lum = 0.f;
            for (int k = 0; k < sub * sub; ++k) {
                float u = (float(tx) + (float(k % sub) + 0.5f) / float(sub)) / float(kThumbSide) * 2.f - 1.f;
                float v = (float(ty) + (float(k / sub) + 0.5f) / float(sub)) / float(kThumbSide) * 2.f - 1.f;
                int px = int(std::floor(float(cx) + u * half)), py = int(std::floor(float(cy) + v * half));
                // Samples outside the picture add nothing but still count in the division by 16,
                // so they act as transparent.
                if (px < 0 || py < 0 || px >= grey.width || py >= grey.height) continue;
                const uint8_t* p = grey.At(px, py);
                float pa = float(p[3]) / 255.f;
                a += pa;
                lum += pa * float(p[0]) / 255.f;
            }
            a /= float(sub * sub);
            lum /= float(sub * sub);
            size_t i = size_t(ty * kThumbSide + tx);
            t.alpha[i] = a;
            // Uncovered area counts as mid grey: a half-covered white cell gets 0.5 + 0.5 * 0.5 =
            // 0.75.
            t.grey[i] = lum + (1.f - a) * 0.5f;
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
    // With no shared coverage there is no pattern to compare, so marks stays 0 and the silhouette
    // alone tells the two apart.
    if (weight <= 0.0) return l;
    meanA /= weight;
    meanB /= weight;
    double diff = 0;
    for (size_t i = 0; i < n; ++i) {
        float w = a.alpha[i] * b.alpha[i];
        // Taking out the means cancels an even shift: greys 0.2 and 0.6 against 0.4 and 0.8,
        // equally weighted, both become -0.2 and 0.2, so diff is 0.
        diff += w * std::fabs((a.grey[i] - meanA) - (b.grey[i] - meanB));
    }
    l.marks = float(diff / weight);
    return l;
}
